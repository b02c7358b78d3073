/*
 * Creates the two root nodes for sound and vibration. Effects are handed to the AudioHandler as
 * clips, while music tracks get a looping AudioSource of their own below it. Nothing is started
 * here; the handlers only receive what they may play.
 */
#include "plix/scenes/sound.h"

#include "engine/ui/node.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"

namespace Plix {
namespace {

/// The scores balance the effects against one another, so those all play at full volume.
constexpr float kMusicVolume = 0.4f;
// The sound of a find rises through a level.
constexpr float kFirstFindPitch = 0.9f;
// The pitch range goes to the handler below, as its minimum and maximum.
constexpr float kLastFindPitch = 1.4f;

// Each name is also a file name: "hint" is loaded from sounds/hint.wav. A new effect needs its
// line here as well as its SoundName.
constexpr std::pair<SoundName, const char*> kEffects[] = {
    {SoundName::MissClick, "miss_click"},
    {SoundName::Fail, "fail"},
    {SoundName::Success, "success"},
    {SoundName::Hint, "hint"},
    {SoundName::ButtonClick, "button_click"},
    {SoundName::HintShard, "hint_shard"},
    {SoundName::ChestOpen, "chest_open"},
    {SoundName::RegularLevelEnd, "regular_level_end"},
    {SoundName::Countdown, "countdown"},
    {SoundName::ChestCollect, "chest_collect"},
    {SoundName::CountdownEnd, "countdown_end"},
    {SoundName::TickTock, "tick_tock"},
    {SoundName::DoubleRewards, "double_rewards"},
    {SoundName::DailySoftWin, "daily_soft_win"},
    {SoundName::MissionProgress, "mission_progress"},
    {SoundName::MissionRewardReady, "mission_reward_ready"},
};

std::shared_ptr<AudioClip> Clip(const std::string& name) { return AudioClip::Load("sounds/" + name + ".wav"); }

// A child node for each track, so that every one has its own source and can be controlled apart
// from the others. The names must differ between tracks.
MusicInfo AddTrack(Node parent, const std::string& name) {
    auto* source = parent.Child(name).Add<AudioSource>();
    source->clip = Clip(name);
    source->loop = true;
    return {source, kMusicVolume};
}

}  // namespace

void BuildSound() {
    const Node root = Node::Root("AudioHandler");
    auto* audio = root.Add<AudioHandler>();
    for (const auto& [sound, name] : kEffects) audio->sounds[sound] = {Clip(name)};
    audio->findHOAudioClip = Clip("found");
    audio->minPitchDiff = kFirstFindPitch;
    audio->maxPitchDiff = kLastFindPitch;
    audio->musics[MusicName::MainMenuMusic].musics = {AddTrack(root, "music_menu")};
    // Two tracks for play against one for the menu; the handler gets them as a list.
    audio->musics[MusicName::GameplayMusic].musics = {AddTrack(root, "music_play_1"), AddTrack(root, "music_play_2")};

    Node::Root("HapticHandler").Add<HapticHandler>();
}

}  // namespace Plix
