#pragma once

#include <set>
#include <string>

#include "plix/services/hub_event.h"

namespace Plix {

/// Keeps the bundles folder small: at the boot and after each unload it deletes what the next levels do not need.
class LevelDeletionMechanism : public HubListener, public SingleInstance<LevelDeletionMechanism> {
public:
    /// How many levels, from the current one on, keep their files.
    static constexpr int Threshold = 15;

    static void Init() { DeleteLevels(GetFutureLevels()); }
    static std::set<std::string> GetFutureLevels();
    static void DeleteLevels(const std::set<std::string>& filesToKeep);
    /// False until the player has left the shipped levels behind.
    static bool CanDelete();

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
};

}  // namespace Plix
