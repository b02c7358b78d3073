#pragma once

#include <array>

#include "tavix/admin/value_row.h"

namespace Kleb::Tavix::Admin {

/// Three slots that keep chosen value rows and method buttons within reach whatever page is showing.
/// Its object is the strip that holds them. Without an instance nothing is pinned.
class PinnedAdminValues : public Component, public SingleInstance<PinnedAdminValues> {
public:
    static constexpr std::size_t kSlots = 3;

    /// A free slot has an empty path.
    static std::array<std::string, kSlots> PinnedPaths();
    static bool IsPinned(const std::string& path);

    // Position None is the first free slot. Both give false when there is none.
    static bool AddPinnedField(AdminValueRegistry::Member member, const std::string& path, const ValueRow& row,
                               AdminPinPosition position);
    static bool AddPinnedButton(const std::string& path, AdminPinPosition position);
    static void RemovePinnedField(const std::string& path);
    static void RemovePinnedButton(const std::string& path) { RemovePinnedField(path); }
    static void RefreshPinnedFields() { RefreshExcept(""); }

protected:
    void OnCreate() override;

private:
    struct Slot {
        Ref<SceneObject> container;
        std::string path;
        /// Null for a method.
        Ref<ValueRow> row;
    };

    static Slot* Claim(const std::string& path, AdminPinPosition position);
    static Slot* SlotOf(const std::string& path);
    static void RefreshExcept(const std::string& changedPath);

    std::array<Slot, kSlots> _slots;
    float _pinnedFieldWidth = 0;
};

}  // namespace Kleb::Tavix::Admin
