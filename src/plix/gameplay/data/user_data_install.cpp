// The part of UserData that describes the installation: versions, downloads, timings and the admin's clock.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/internet_checker.h"

namespace Plix::UserData {
namespace {

constexpr std::size_t kDownloadCounters = 10;

constexpr SavedText AllVersions{Keys::AllVersions, ""};
constexpr SavedInt OnlineTimeSave{Keys::OnlineTimeSave};
constexpr SavedInt OfflineTimeSave{Keys::OfflineTimeSave};

/// `count` includes the sample.
void Average(std::string_view key, int count, float sample) {
    // The floor of 1 keeps the divisor from being zero when nothing has been counted yet. The
    // stored average is weighted by the samples before this one: an average of 2 over three
    // samples and a fourth of 6 give (2 * 3 + 6) / 4 = 3.
    const auto samples = static_cast<float>(std::max(count, 1));
    Prefs::SetFloat(key, (Prefs::GetFloat(key) * (samples - 1) + sample) / samples);
}

// The counter must rise before Average reads it, because the count passed on has to include this
// sample. Each average therefore needs a counter that nothing else raises.
void CountAndAverage(std::string_view key, const SavedInt& counter, float sample) {
    counter.Add(1);
    Average(key, counter(), sample);
}

void AddLevelDownload(float seconds) {
    // The test stands before the counting, so an ignored sample leaves DownloadedLevelCount alone
    // as well.
    if (seconds > 0) CountAndAverage(Keys::DownloadLevelTimeAvg, DownloadedLevelCount, seconds);
}

void AddListDownload(float seconds) {
    CountAndAverage(Keys::DownloadLevelListTimeAvg, DownloadedLevelListCount, seconds);
}

void AddRealTimeOfFetch(float seconds) { CountAndAverage(Keys::RCRealTimeAvg, FetchRCCount, seconds); }

// Reads the count without raising it. Were it called before AddRealTimeOfFetch on the second
// fetch, the count would still be 1 and the first sample would be overwritten, not averaged.
void AddGameTimeOfFetch(float seconds) { Average(Keys::RCGameTimeAvg, FetchRCCount(), seconds); }

void AddFirstPreload(float seconds) { CountAndAverage(Keys::FirstPreloadTimeAvg, FirstPreloadCount, seconds); }

void AddPreload(float seconds) {
    // A count of 0, before any session has been counted, takes the ordinary path below.
    if (SessionCountThisVersion() == 1) return AddFirstPreload(seconds);
    CountAndAverage(Keys::PreloadTimeAvg, PreloadCount, seconds);
}

}  // namespace

// The list is split at commas when it is read back, so a version must not contain one.
void AddVersion(const std::string& version) {
    auto versions = GetAllVersions();
    if (std::ranges::count(versions, version) > 0) return;
    versions.push_back(version);
    AllVersions.Set(Join(versions, ","));
}

std::vector<std::string> GetAllVersions() { return SplitNonEmpty(AllVersions(), ","); }

std::string GetAllVersionsAsString() { return AllVersions(); }

void SaveOnlineOfflineTimes(int onlineTime, int offlineTime) {
    OnlineTimeSave.Add(onlineTime);
    OfflineTimeSave.Add(offlineTime);
}

// The store holds earlier sessions and InternetChecker the running one. Seconds passed to
// SaveOnlineOfflineTimes count twice here for as long as the checker still includes them.
int GetOnlineTime() { return OnlineTimeSave() + ToInt(InternetChecker::onlineTime()); }

int GetOfflineTime() { return OfflineTimeSave() + ToInt(InternetChecker::offlineTime()); }

std::vector<int> GetAWSLevelDownloadCounter() {
    auto counters = ReadIntList(Keys::AWSLevelDownloadCounter);
    // An absent or malformed list reads as empty and becomes ten zeros; a shorter one is padded
    // with zeros, and a longer one keeps its extra counters.
    counters.resize(std::max(counters.size(), kDownloadCounters));
    return counters;
}

void IncreaseAWSLevelDownloadCounter(int index) {
    auto counters = GetAWSLevelDownloadCounter();
    // An index outside the list, a negative one included, throws here, before anything is written.
    ++counters.at(index);
    WriteIntList(Keys::AWSLevelDownloadCounter, counters);
}

// The extern declarations in the header give these constants external linkage, and constexpr has
// them ready before any dynamic initialization runs.
constexpr SavedAverage DownloadLevelTimeAvg{Keys::DownloadLevelTimeAvg, AddLevelDownload};
constexpr SavedAverage DownloadLevelListTimeAvg{Keys::DownloadLevelListTimeAvg, AddListDownload};
constexpr SavedAverage RCRealTimeAvg{Keys::RCRealTimeAvg, AddRealTimeOfFetch};
constexpr SavedAverage RCGameTimeAvg{Keys::RCGameTimeAvg, AddGameTimeOfFetch};
constexpr SavedAverage FirstPreloadTimeAvg{Keys::FirstPreloadTimeAvg, AddFirstPreload};
constexpr SavedAverage PreloadTimeAvg{Keys::PreloadTimeAvg, AddPreload};

constexpr SavedCustom<DateTime> OverrideTime{
    [] { return DateTime::Parse(Prefs::GetString(Keys::OverrideTime)).value_or(DateTime::Now()); },
    [](const DateTime& time) { Prefs::SetString(Keys::OverrideTime, time.ToText()); }};

constexpr SavedCustom<TimeSpan> DifferenceTime{
    [] { return TimeSpan::Parse(Prefs::GetString(Keys::DifferenceTime)).value_or(TimeSpan()); },
    [](const TimeSpan& span) { Prefs::SetString(Keys::DifferenceTime, span.ToText()); }};

// An absent or unreadable text gives 1, the normal speed. Reading leaves the engine's time scale
// as it is.
constexpr SavedCustom<float> CurrentTimeScale{
    [] { return ParseFloat(Prefs::GetString(Keys::CurrentTimeScale)).value_or(1); },
    [](const float& scale) {
        Prefs::SetString(Keys::CurrentTimeScale, ToText(scale));
        Time::SetTimeScale(scale);
    }};

}  // namespace Plix::UserData
