#pragma once

#include <map>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "plix/gameplay/missions/mission.h"

namespace Plix {

/// Hands out the daily mission, whose kind follows from the day of the year.
class MissionManager : public Component, public SingleInstance<MissionManager> {
public:
    using MissionIcons = std::map<MissionType, Sprite>;
    using RewardIcons = std::map<MissionRewardType, Sprite>;

    MissionIcons missionIcons;
    RewardIcons rewardIcons;

    /// Null while missions are off or not yet unlocked. The first call of a new day replaces the mission, in place.
    Mission* CurrentMission();
    /// Adds to today's mission when it is of that type.
    void AddProgress(MissionType type, int amount);
    /// Until 23:59:59. In the last minute it is a plain number of seconds, ending on "0".
    std::string GetTimeLeft() const;
    static MissionRewardType GetRandomReward(std::optional<MissionRewardType> lastReward, int seed);
    /// "x3", or "15m" for minutes of infinite lives.
    static std::string RewardText(MissionRewardType type, int amount);

protected:
    void OnCreate() override { SetInstance(this); }

private:
    void CreateMissionForToday();

    std::optional<Mission> _currentMission;
};

}  // namespace Plix
