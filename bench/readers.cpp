// Measures how the readers of what services send grow with its size. Prints one line for each reader,
// "Growth NAME: RATIO", the time for 100,000 entries against the time for 10,000 (linear is 10), and one line
// "Memory NAME: MULTIPLE", the extra peak memory of reading a large text as a multiple of its size.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>

#include <fmt/core.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include "brenic/core/json/brenic_json.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/firebase_analytics_manager.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/data/remote_config/value_table.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/geo_location.h"
#include "engine/core/ordered_json.h"
#include "engine/core/strings.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/text/rich_text.h"
#include "phone/help_center/html_reader.h"
#include "phone/sdk/remote_entries.h"
#include "plix/level/list/level_info.h"
#include "plix/level/mechanisms/level_art.h"
#include "server/local_server.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/running_engine.h"
#include "support/running_framework.h"
#include "support/zip.h"

// The thread checker brings its own allocation operators, which may not be replaced; the memory figure is not
// measured there.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VONDREL_ALLOCATIONS_UNCOUNTED
#endif
#endif

namespace {

std::atomic<std::size_t> gLiveBytes = 0;
std::atomic<std::size_t> gPeakBytes = 0;

#ifndef VONDREL_ALLOCATIONS_UNCOUNTED
void CountTaken(const void* memory) {
    const std::size_t live = gLiveBytes += malloc_usable_size(const_cast<void*>(memory));
    for (std::size_t peak = gPeakBytes; live > peak && !gPeakBytes.compare_exchange_weak(peak, live);) {
    }
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    void* memory =
        alignment == 0
            ? std::malloc(std::max<std::size_t>(size, 1))
            : std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    CountTaken(memory);
    return memory;
}

void Free(void* memory) {
    if (!memory) return;
    gLiveBytes -= malloc_usable_size(memory);
    std::free(memory);
}

// The database allocates with its own calls, which go through the same count; a failure is its to report, not thrown.
void* DatabaseAllocate(int size) {
    void* memory = std::malloc(static_cast<std::size_t>(std::max(size, 1)));
    if (memory) CountTaken(memory);
    return memory;
}
void* DatabaseReallocate(void* memory, int size) {
    if (!memory) return DatabaseAllocate(size);
    const std::size_t before = malloc_usable_size(memory);
    void* moved = std::realloc(memory, static_cast<std::size_t>(std::max(size, 1)));
    if (!moved) return nullptr;
    gLiveBytes -= before;
    CountTaken(moved);
    return moved;
}
int DatabaseSize(void* memory) { return static_cast<int>(malloc_usable_size(memory)); }
int DatabaseRoundUp(int size) { return (size + 7) & ~7; }
int DatabaseInit(void*) { return SQLITE_OK; }
void DatabaseShutdown(void*) {}

/// Set before the database first starts, which is only once the tests run.
const bool gDatabaseCounted = [] {
    static const sqlite3_mem_methods methods{DatabaseAllocate, Free,         DatabaseReallocate, DatabaseSize,
                                             DatabaseRoundUp,  DatabaseInit, DatabaseShutdown,   nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}();
#endif

}  // namespace

#ifndef VONDREL_ALLOCATIONS_UNCOUNTED
// Every allocation of the program is counted, so that the peak of a read shows.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { Free(memory); }
void operator delete[](void* memory) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Free(memory); }
#endif

namespace Testing {
namespace {

using namespace Engine;
using Kleb::Brenic::BrenicJson;
using Steady = std::chrono::steady_clock;

constexpr int kFewer = 10'000;
constexpr int kMore = 100'000;
/// The pairs of runs, one of each size, an odd number so that one has the median ratio.
constexpr int kRuns = 5;

/// Makes the input of a size outside the measure, and reads it in it.
using Reader = std::function<std::function<void()>(int entries)>;

/// Measures one run of that many entries, in seconds, making its input outside the measure.
using Measure = std::function<double(int entries)>;

/// The sizes take turns, so that the two runs of a pair meet the machine as it is at that moment, and the pair of the
/// median ratio is taken, so that a moment's load on a run of either size does not count. Each run measured follows
/// one of its own size, which leaves the memory as that size uses it, rather than as the other left it.
void PrintGrowthOfRuns(std::string_view name, const Measure& measure) {
    std::array<std::pair<double, double>, kRuns> runs;
    const auto afterOneAlike = [&](int entries) {
        measure(entries);
        return measure(entries);
    };
    for (auto& [fewer, more] : runs) {
        fewer = afterOneAlike(kFewer);
        more = afterOneAlike(kMore);
    }
    std::ranges::nth_element(runs, runs.begin() + kRuns / 2, {},
                             [](const auto& run) { return run.second / run.first; });
    const auto [fewer, more] = runs[kRuns / 2];
    fmt::print("Growth {}: {:.2f}\n", name, more / fewer);
    fmt::print("  {:.4f} s and {:.4f} s\n", fewer, more);
}

void PrintGrowth(std::string_view name, const Reader& reader) {
    PrintGrowthOfRuns(name, [&reader](int entries) {
        const auto read = reader(entries);
        const auto start = Steady::now();
        read();
        return std::chrono::duration<double>(Steady::now() - start).count();
    });
}

std::string LevelListText(int entries) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < entries; ++i) {
        levels.push_back({{"levelID", fmt::format("level_{}", i)},
                          {"hoCount", 8},
                          {"complexity", i % 3},
                          {"reverseImage", i % 2 == 0},
                          {"indexes", {1, 2, 3}}});
    }
    return nlohmann::json{{"levels", levels}}.dump();
}

/// A level's file of that many points, each as a level's own are.
std::string LevelText(int points) {
    std::string text = R"({"creatorName":"Vondrel Studio","levelTags":["PARK","SUMMER"],)"
                       R"("easyLevelComplexityPercentage":25,"background":{"picture":"background.webp",)"
                       R"("pixelsPerUnit":150},"points":[)";
    for (int i = 0; i < points; ++i) {
        text += fmt::format(
            R"({}{{"name":"item_{}","position":[{:.3f},{:.3f}],"rotation":{},"picture":"item_{:02}.webp",)"
            R"("pixelsPerUnit":200,"rotationStatus":"InAtlasRotation","atlasRotation":0,"weightedCenter":[0.05,-0.1],)"
            R"("polygonPoints":[[-0.5,0.4],[0.013,0.413],[0.5,0.4],[0.613,-0.138],[0.5,-0.5],[-0.5,-0.5]],)"
            R"("shadow":{{"picture":"shadow_{:02}.webp","pixelsPerUnit":50,"position":[0,-0.1]}}}})",
            i ? "," : "", i, (i % 33) * 0.5 - 8.2, (i % 47) * 0.5 - 11.9, i % 360, i % 30, i % 30);
    }
    return text + "]}";
}

/// Written here, since an ordered object of the JSON library would take as long to make as the reader is to beat.
std::string ObjectText(int entries) {
    std::string text = "{";
    for (int i = 0; i < entries; ++i) text += fmt::format("{}\"key_{}\":\"value {}\"", i ? "," : "", i, i);
    return text + "}";
}

TEST(Readers, Growth) {
    PrintGrowth("of the level list", [](int entries) {
        return [text = LevelListText(entries)] { EXPECT_TRUE(Plix::LevelList::FromJson(text)); };
    });
    PrintGrowth("of the lenient JSON reader",
                [](int entries) { return [text = ObjectText(entries)] { BrenicJson::Deserialize(text); }; });
    // The reader of the configuration and of the attribution answer.
    PrintGrowth("of the ordered JSON reader", [](int entries) {
        return [entries, text = ObjectText(entries)] { EXPECT_EQ(std::ssize(ParseOrderedJson(text)), entries); };
    });
    // The answer as the phone's SDK reads it, the table that the framework keeps of it, and a look-up of each key.
    PrintGrowth("of the remote answer", [](int entries) {
        return [text = "{\"entries\":" + ObjectText(entries) + "}"] {
            const auto values = Phone::ReadRemoteEntries(text);
            const auto table = Kleb::Brenic::GameData::Internal::DeserializeValues(
                Kleb::Brenic::GameData::Internal::SerializeValues(values.value()));
            for (const auto& [key, value] : *values) EXPECT_EQ(*table.Find(key), value);
        };
    });
    PrintGrowth("of a level's file", [](int points) {
        return [points, text = LevelText(points)] {
            EXPECT_EQ(std::ssize(Plix::LevelArtFile::Read(text).points), points);
        };
    });
    PrintGrowth("of rich text with stray closing tags", [](int entries) {
        std::string text;
        for (int i = 0; i < entries; ++i) text += "<b>";
        for (int i = 0; i < entries; ++i) text += "</i>";
        return [text] { RichText::Parse(text, true); };
    });
    PrintGrowth("of a help page with stray < signs", [](int entries) {
        std::string text;
        for (int i = 0; i < entries; ++i) text += "1 < 2 <br>";
        return [text] { Phone::ReadHtml(text); };
    });
}

/// A fixture that keeps each analytics manager that it makes until the application that it listens to has gone.
class Analytics : public RunningFramework {
protected:
    void TearDown() override {
        Install();
        _manager.reset();
    }

    std::unique_ptr<Kleb::Brenic::Data::FirebaseAnalyticsManager> _manager;
};

/// The restore of that many stored user properties that no configuration knows, and their clearing once the provider
/// has started, on a framework that runs already.
TEST_F(Analytics, Growth) {
    PrintGrowth("of the stored analytics properties", [this](int entries) {
        Launch();
        _manager = std::make_unique<Kleb::Brenic::Data::FirebaseAnalyticsManager>();
        Prefs::SetString("BRX.UserProperties", ObjectText(entries));
        return [this] {
            _manager->Init();
            _manager->SubmitQueuedObjects();
            EXPECT_FALSE(Contains(Prefs::GetString("BRX.UserProperties"), "\"key_1\""));
        };
    });
}

/// The extra peak of what the program holds while it runs the reader, in bytes.
std::size_t ExtraPeakBytes(const std::function<void()>& read) {
    const std::size_t before = gLiveBytes;
    gPeakBytes = before;
    read();
    return gPeakBytes - before;
}

/// The same, as a multiple of the input's size.
double ExtraPeak(std::size_t inputBytes, const std::function<void()>& read) {
    return static_cast<double>(ExtraPeakBytes(read)) / static_cast<double>(inputBytes);
}

/// What the program is started again with to serve, and what it prints once it does.
constexpr std::string_view kServe = "--serve";
constexpr std::string_view kServing = " is served\n";

/// The remote key that the server is given a value for.
constexpr std::string_view kRemoteKey = "large";

/// The local server in a program of its own, this one started again, so that what it holds of an answer is not
/// counted as the game's. Geolocation finds the phone in the region given, and remote configuration serves the value
/// given under `kRemoteKey`.
class ServedApart {
public:
    explicit ServedApart(const std::string& region = "", const std::string& remoteValue = "") {
        WriteFile(_folder.Path() / "region", region);
        WriteFile(_folder.Path() / "remote", remoteValue);
        _server.emplace(std::vector<std::string>{std::filesystem::read_symlink("/proc/self/exe"), std::string(kServe),
                                                 StateFolder(), _folder.Path() / "region", _folder.Path() / "remote"},
                        _folder.Path() / "output.txt");
        if (!_server->WaitForOutput(kServing)) throw std::runtime_error("The server did not start");
        const std::string output = _server->Output();
        _address = output.substr(0, output.find(kServing));
    }

    const std::string& Address() const { return _address; }
    std::filesystem::path StateFolder() const { return _folder.Path() / "state"; }

private:
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    TemporaryFolder _folder;
    std::optional<Process> _server;
    std::string _address;
};

/// A copy that another phone of the player left in the cloud, read by the start-up read of cloud save of a phone that
/// has never run the game: the body of the answer, the item service, the parse and the merge into the preferences.
class CloudCopy : public RunningFramework {
protected:
    static constexpr std::string_view kFetched = "User data fetched successfully";

    static SettingValues SettingsFor(const ServedApart& server) {
        return {{"address.cloud_save", server.Address() + "/cloud-save"}};
    }

    /// Has a first phone of the player leave its item with the server. Where the server keeps it.
    std::filesystem::path LeaveAnItem(const ServedApart& server) {
        // The first phone's first start fetches the configuration that makes cloud save active, and its next start
        // sends its values, and with them the stamp that the second phone then finds changed. Each start runs until
        // its line is logged, since a busy machine answers later than a fixed number of frames.
        for (const char* line : {"Remote config fetch completed", "User data synced successfully"}) {
            Install(SettingsFor(server));
            Kleb::Brenic::Core::Log::SetLogRate(Kleb::Brenic::Core::LogLevel::Info);
            const int before = Logged(line);
            Application::Start();
            EXPECT_TRUE(RunUntil([&] { return Logged(line) > before; }, 60)) << line;
        }
        std::vector<std::filesystem::path> items;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(server.StateFolder() / "cloud_save")) {
            if (entry.path().extension() == ".json") items.push_back(entry.path());
        }
        if (items.size() != 1) throw std::runtime_error("The first phone left no single item in the cloud");
        return items.front();
    }

    /// Ends the game, and has the player's next start be on a phone that has never run it.
    void SwitchPhones(const ServedApart& server) {
        Install(SettingsFor(server));
        Prefs::DeleteAll();
        Files::Delete(Paths::Get().data + "/phone/device_id.txt");
        // For the line that tells that the read has ended.
        Kleb::Brenic::Core::Log::SetLogRate(Kleb::Brenic::Core::LogLevel::Info);
    }
};

/// The frame of such a start in which a copy of that many keys that the game does not keep, beside a level that it
/// does, is read and merged: where a large copy froze the splash.
TEST_F(CloudCopy, Growth) {
    const ServedApart server;
    const std::filesystem::path item = LeaveAnItem(server);
    PrintGrowthOfRuns("of a cloud copy read by the synchronizer", [&](int entries) {
        SwitchPhones(server);
        std::ofstream(item, std::ios::binary) << R"({"PLIX_RegularLevel":7,)" + ObjectText(entries).substr(1);
        const int fetched = Logged(kFetched);
        Application::Start();
        double frame = 0;
        for (const auto end = Steady::now() + std::chrono::seconds(60); Logged(kFetched) == fetched;) {
            if (Steady::now() > end) throw std::runtime_error("The copy was not read");
            const auto start = Steady::now();
            Application::RunFrame();
            frame = std::chrono::duration<double>(Steady::now() - start).count();
        }
        EXPECT_EQ(Prefs::GetInt("PLIX_RegularLevel"), 7) << "the copy was merged";
        return frame;
    });
}

class Memory : public CloudCopy {
protected:
    /// The extra peak of the read of a copy that holds a value of 50 MB under that key, as a multiple of the copy's
    /// size; or, asked to read it again, that of the same phone's next start, once another phone has changed the value.
    /// What the same start holds at its peak with a value of a kilobyte is taken off: the start keeps about a quarter
    /// of a megabyte of its own whatever the copy's size (the remote values, the database's first pages, the console's
    /// lines), which is half a hundredth of the copy, and is no part of reading it.
    double OfACloudCopyWith(const std::string& key, bool readAgain = false) {
#ifndef VONDREL_ALLOCATIONS_UNCOUNTED
        EXPECT_TRUE(gDatabaseCounted) << "the database's allocations are counted";
#endif
        constexpr std::size_t kStartBytes = 1'000;
        constexpr std::size_t kValueBytes = 50'000'000;
        const ServedApart server;
        // The item that the first phone left becomes the copy.
        const std::filesystem::path item = LeaveAnItem(server);
        const std::size_t start = ExtraPeakOfACopy(server, item, key, kStartBytes, readAgain);
        const std::size_t read = ExtraPeakOfACopy(server, item, key, kValueBytes, readAgain);
        return (static_cast<double>(read) - static_cast<double>(start)) /
               static_cast<double>(CopyText(key, kValueBytes).size());
    }

private:
    static std::string CopyText(const std::string& key, std::size_t valueBytes) {
        return fmt::format(R"({{"PLIX_RegularLevel":7,"{}":")", key) + std::string(valueBytes, 'a') + "\"}";
    }

    /// The extra peak in bytes of the start of a phone that has never run the game, which reads the item as a copy
    /// with a value of that size; or, asked to read it again, that of its next start.
    std::size_t ExtraPeakOfACopy(const ServedApart& server, const std::filesystem::path& item, const std::string& key,
                                 std::size_t valueBytes, bool readAgain) {
        std::string copy = CopyText(key, valueBytes);
        std::ofstream(item, std::ios::binary) << copy;
        std::string().swap(copy);
        SwitchPhones(server);

        const int fetched = Logged(kFetched);
        const std::size_t extra = ExtraPeakBytes([&] {
            Application::Start();
            EXPECT_TRUE(RunUntil([&] { return Logged(kFetched) > fetched; }, 10));
        });
        EXPECT_EQ(Prefs::GetInt("PLIX_RegularLevel"), 7) << "the copy was merged";
        if (!readAgain) return extra;

        // The other phone sends a value of the same size, and the stamp that this one then finds changed. The next
        // start loads the value and the record of what the cloud confirmed, reads the copy and merges it.
        RunSeconds(1);
        copy = ReadFile(item);
        copy.replace(copy.find(std::string(valueBytes, 'a')), valueBytes, valueBytes, 'b');
        std::ofstream(item, std::ios::binary) << copy;
        std::string().swap(copy);
        const std::string stampsPath = Paths::Get().data + "/phone/game_services.json";
        nlohmann::json phone = nlohmann::json::parse(ReadFile(stampsPath));
        const char* stampsKey = Kleb::Brenic::Tools::Cloud::BaseUserDataSynchronizer::DEVICE_TIMESTAMPS_KEY;
        nlohmann::json stamps = nlohmann::json::parse(phone.at(stampsKey).get<std::string>());
        for (auto& [device, stamp] : stamps.items()) stamp = stamp.get<std::string>() + "1";
        phone[stampsKey] = stamps.dump();
        std::ofstream(stampsPath, std::ios::binary) << phone.dump();
        Install(SettingsFor(server));
        const std::size_t later = ExtraPeakBytes([&] {
            Kleb::Brenic::Core::Log::SetLogRate(Kleb::Brenic::Core::LogLevel::Info);
            const int fetchedBefore = Logged(kFetched);
            Application::Start();
            EXPECT_TRUE(RunUntil([&] { return Logged(kFetched) > fetchedBefore; }, 10));
        });
        EXPECT_EQ(Prefs::GetString(key).front(), 'b') << "the changed copy was merged";
        return later;
    }
};

/// The value under a key that the game keeps in the cloud, which the merge takes into the preferences.
TEST_F(Memory, OfACloudCopy) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    const std::string key = "PLIX_InfiniteHealthEndTime";
    const double extra = OfACloudCopyWith(key);
    EXPECT_EQ(Prefs::GetString(key).size(), 50'000'000u) << "the value was merged";
    fmt::print("Memory of reading a 50 MB cloud copy: {:.2f}\n", extra);
}

/// The same phone's next start, which reads the copy again once another phone has changed the value, and merges it.
TEST_F(Memory, OfACloudCopyReadAgain) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    const std::string key = "PLIX_InfiniteHealthEndTime";
    const double extra = OfACloudCopyWith(key, true);
    EXPECT_EQ(Prefs::GetString(key).size(), 50'000'000u) << "the value was merged";
    fmt::print("Memory of a later start that reads a changed 50 MB cloud copy again: {:.2f}\n", extra);
}

/// The value under a key that the game does not keep in the cloud, which the merge passes over.
TEST_F(Memory, OfACloudCopyUnderAnUntrackedKey) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    const double extra = OfACloudCopyWith("copy");
    fmt::print("Memory of reading a 50 MB cloud copy under a key that is not synced: {:.2f}\n", extra);
}

/// A location answer with a region of 50 MB, which the framework asks for as it starts, from the request to the
/// stored location.
TEST_F(Memory, OfALocationAnswer) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    constexpr std::size_t kValueBytes = 50'000'000;
    const ServedApart server(std::string(kValueBytes, 'a'));
    Install({{"address.geolocation", server.Address()}});
    const double extra = ExtraPeak(kValueBytes, [] {
        Application::Start();
        EXPECT_TRUE(RunUntil([] { return Kleb::Brenic::Tools::GeoLocation::IsFresh(); }, 10));
        RunSeconds(1);
    });
    EXPECT_EQ(Kleb::Brenic::Tools::GeoLocation::GetLocationData().Region.size(), kValueBytes);
    fmt::print("Memory of reading a 50 MB location answer: {:.2f}\n", extra);
}

/// A remote value of 50 MB, fetched at a first start: the answer, the phone's read of it into the values that it keeps,
/// and the cache of them that the framework writes.
TEST_F(Memory, OfARemoteValue) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    constexpr std::size_t kValueBytes = 50'000'000;
    const ServedApart server("", std::string(kValueBytes, 'a'));
    Install({{"address.remote_config", server.Address() + "/remote-config"}});
    Kleb::Brenic::Core::Log::SetLogRate(Kleb::Brenic::Core::LogLevel::Info);
    const double extra = ExtraPeak(kValueBytes, [&] {
        Application::Start();
        EXPECT_TRUE(RunUntil([&] { return Logged("Remote config fetch completed") > 0; }, 30));
        // The cache is written once the fetch has ended.
        RunSeconds(2);
    });
    EXPECT_EQ(Kleb::Brenic::GameData::RemoteConfigManager::GetStringValue(kRemoteKey, "").size(), kValueBytes);
    EXPECT_GT(Prefs::GetString("BRX.RemoteConfig.LastFetched").size(), kValueBytes) << "the cache was written";
    fmt::print("Memory of reading a 50 MB remote value: {:.2f}\n", extra);
}

TEST(Readers, Memory) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    // Indexes of one digit, as most are: the text's fewest bytes for each number that is read.
    constexpr int kIndexes = 5'000'000;
    constexpr int kPoints = 10;
    std::string list = R"({"levels":[{"levelID":"a","hoCount":8,"indexes":[)";
    for (int i = 0; i < kIndexes; ++i) list += fmt::format("{}{}", i ? "," : "", i % kPoints);
    list += "]}]}";
    const double extra = ExtraPeak(list.size(), [&] {
        const auto read = Plix::LevelList::FromJson(list);
        EXPECT_EQ(read.value().levels.at(0).indexes.size(), kIndexes);
    });
    fmt::print("Memory of reading a 10 MB level list: {:.2f}\n", extra);
}

/// A string of 50 MB in what each reader of the game's records reads, as a multiple of the text's size.
TEST(Readers, MemoryOfALongString) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    const std::string value(50'000'000, 'a');
    const std::string object = R"({"name":")" + value + R"("})";
    fmt::print("Memory of reading a 50 MB string through the ordered JSON reader: {:.2f}\n",
               ExtraPeak(object.size(), [&] {
                   EXPECT_EQ(ParseOrderedJson(object).at("name").get_ref<const std::string&>().size(), value.size());
               }));
    const std::string list = R"({"levels":[{"levelID":")" + value + R"(","hoCount":8}]})";
    fmt::print("Memory of reading a 50 MB level name in a level list: {:.2f}\n", ExtraPeak(list.size(), [&] {
                   EXPECT_EQ(Plix::LevelList::FromJson(list).value().levels.at(0).levelID.size(), value.size());
               }));
    const std::string level = R"({"background":{"picture":"background.webp","pixelsPerUnit":150},"creatorName":")" +
                              value + R"(","points":[]})";
    fmt::print("Memory of reading a 50 MB creator's name in a level's file: {:.2f}\n", ExtraPeak(level.size(), [&] {
                   EXPECT_EQ(Plix::LevelArtFile::Read(level).creatorName.size(), value.size());
               }));
}

using LevelFile = RunningEngine;

/// A level whose points hold only the fields that a point needs: the most records for the text's size.
std::string LeanLevelText(int points) {
    std::string text = R"({"background":{"picture":"background.webp","pixelsPerUnit":150},"points":[)";
    for (int i = 0; i < points; ++i) {
        text += fmt::format(R"({}{{"position":[{:.1f},{:.1f}],"picture":"item_{:02}.webp","pixelsPerUnit":200,)"
                            R"("weightedCenter":[0.05,-0.1]}})",
                            i ? "," : "", (i % 33) * 0.5 - 8.2, (i % 47) * 0.5 - 11.9, i % 30);
    }
    return text + "]}";
}

/// A level's file in its bundle, opened and read on a worker into what the level is built of: the text that the bundle
/// holds is counted with the records. Just past a power of two, where a collection that grows by steps holds the most.
TEST_F(LevelFile, Memory) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    constexpr int kPoints = 32'769;
    for (const auto& [shape, text] :
         {std::pair("lean", LeanLevelText(kPoints)), std::pair("full", LevelText(kPoints))}) {
        const std::string path = dataFolder.Path() / shape;
        WriteZip(path, {{"level.json", text}});
        std::shared_ptr<const Bundle> bundle;
        const double extra = ExtraPeak(text.size(), [&] {
            bundle = Bundle::Open(path);
            ASSERT_TRUE(bundle);
            const Future<Plix::LevelArtSource> source = StartTask(nullptr, Plix::ReadLevelArtAsync(bundle, shape));
            ASSERT_TRUE(RunUntil([&] { return source.IsDone(); }));
            ASSERT_TRUE(source.Get());
        });
        fmt::print("Memory of opening and reading a level of 32,769 {} points, its text counted: {:.2f}\n", shape,
                   extra);
        fmt::print("  {:.1f} MB, {:.0f} bytes a point\n", static_cast<double>(text.size()) / 1e6,
                   static_cast<double>(text.size()) / kPoints);
    }
}

/// Serves from the state folder, with the region and the remote value that the files hold, until it is killed.
int Serve(const std::string& stateFolder, const std::string& regionFile, const std::string& remoteFile) {
    const std::string region = ReadFile(regionFile);
    const std::string remoteValue = ReadFile(remoteFile);
    const Server::LocalServer server({.stateFolder = stateFolder, .settings = [&] {
                                          Server::SettingMap settings{{"server.latency", "0"}, {"region", region}};
                                          if (!remoteValue.empty())
                                              settings.emplace("remote." + std::string(kRemoteKey), remoteValue);
                                          return settings;
                                      }});
    fmt::print("{}{}", server.Address(), kServing);
    std::fflush(stdout);
    for (;;) pause();
}

}  // namespace
}  // namespace Testing

int main(int argc, char** argv) {
    if (argc == 5 && argv[1] == Testing::kServe) return Testing::Serve(argv[2], argv[3], argv[4]);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
