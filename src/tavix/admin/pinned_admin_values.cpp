#include "tavix/admin/pinned_admin_values.h"

#include <algorithm>

#include "engine/runtime/device.h"
#include "engine/ui/node.h"
#include "tavix/admin/admin_templates.h"

namespace Kleb::Tavix::Admin {
namespace {

constexpr const char* kSlotNames[] = {"PinnedFieldLeft", "PinnedFieldMiddle", "PinnedFieldRight"};
constexpr int kSlotsPerScreenWidth = 4;
constexpr float kPinnedScale = 0.7f;
/// From the middle of one slot to that of the next. A slot's own width follows the screen's pixels; a row's does not.
constexpr float kSlotPitch = 342;

}  // namespace

void PinnedAdminValues::OnCreate() {
    SetInstance(this);
    const int width = Screen::Get().width / kSlotsPerScreenWidth;
    _pinnedFieldWidth = static_cast<float>(width);
    Node(Object()).Row(kSlotPitch - _pinnedFieldWidth);
    for (std::size_t i = 0; i < kSlots; ++i) {
        _slots[i].container =
            Node(Object()).Child(kSlotNames[i]).Size(_pinnedFieldWidth, _pinnedFieldWidth / 2).Object();
    }
}

std::array<std::string, PinnedAdminValues::kSlots> PinnedAdminValues::PinnedPaths() {
    std::array<std::string, kSlots> paths;
    if (Instance()) std::ranges::transform(Instance()->_slots, paths.begin(), &Slot::path);
    return paths;
}

PinnedAdminValues::Slot* PinnedAdminValues::SlotOf(const std::string& path) {
    if (!Instance()) return nullptr;
    auto& slots = Instance()->_slots;
    const auto found = std::ranges::find(slots, path, &Slot::path);
    return found != slots.end() ? &*found : nullptr;
}

bool PinnedAdminValues::IsPinned(const std::string& path) { return SlotOf(path) != nullptr; }

PinnedAdminValues::Slot* PinnedAdminValues::Claim(const std::string& path, AdminPinPosition position) {
    Slot* slot = position == AdminPinPosition::None || !Instance()
                     ? SlotOf("")
                     : &Instance()->_slots.at(static_cast<std::size_t>(position));
    if (!slot) return nullptr;
    slot->container->DestroyChildren();
    *slot = {slot->container, path};
    return slot;
}

bool PinnedAdminValues::AddPinnedField(AdminValueRegistry::Member member, const std::string& path, const ValueRow& row,
                                       AdminPinPosition position) {
    Slot* slot = Claim(path, position);
    if (!slot) return false;
    slot->row = Node(row.Object()->Clone(slot->container)).Scale(kPinnedScale).At(Anchor::kCenter).Get<ValueRow>();
    slot->row->Bind(member, [path] { RefreshExcept(path); });
    return true;
}

bool PinnedAdminValues::AddPinnedButton(const std::string& path, AdminPinPosition position) {
    const Slot* slot = Claim(path, position);
    if (!slot) return false;
    Button* button = CreateMethodButton(path, slot->container);
    button->Object()->sizeDelta.x = Instance()->_pinnedFieldWidth;
    button->onClick += [path] {
        AdminMethodRegistry::CallMethod(path);
        RefreshExcept(path);
    };
    return true;
}

void PinnedAdminValues::RemovePinnedField(const std::string& path) {
    Slot* slot = SlotOf(path);
    if (!slot) return;
    slot->container->DestroyChildren();
    *slot = {slot->container};
}

void PinnedAdminValues::RefreshExcept(const std::string& changedPath) {
    if (!Instance()) return;
    for (const Slot& slot : std::array(Instance()->_slots)) {
        if (slot.row && slot.path != changedPath && AdminValueRegistry::GetMemberByPath(slot.path))
            slot.row->Show(true);
    }
}

}  // namespace Kleb::Tavix::Admin
