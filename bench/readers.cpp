// Measures how the readers of what services send grow with its size. Prints one line for each reader,
// "Growth NAME: RATIO", the time for 100,000 entries against the time for 10,000 (linear is 10), and one line
// "Memory NAME: MULTIPLE", the extra peak memory of reading a large text as a multiple of its size.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>

#include <fmt/core.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include "brenic/core/json/brenic_json.h"
#include "brenic/data/remote_config/value_table.h"
#include "engine/core/strings.h"
#include "engine/storage/prefs.h"
#include "engine/text/rich_text.h"
#include "phone/help_center/html_reader.h"
#include "plix/level/list/level_info.h"
#include "support/running_framework.h"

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
void* Allocate(std::size_t size, std::size_t alignment = 0) {
    void* memory =
        alignment == 0
            ? std::malloc(std::max<std::size_t>(size, 1))
            : std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    const std::size_t live = gLiveBytes += malloc_usable_size(memory);
    for (std::size_t peak = gPeakBytes; live > peak && !gPeakBytes.compare_exchange_weak(peak, live);) {
    }
    return memory;
}

void Free(void* memory) {
    if (!memory) return;
    gLiveBytes -= malloc_usable_size(memory);
    std::free(memory);
}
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
/// The best of this many runs, so that a moment's load on the machine does not count.
constexpr int kRuns = 5;

/// Makes the input of a size outside the measure, and reads it in it.
using Reader = std::function<std::function<void()>(int entries)>;

double Seconds(const Reader& reader, int entries) {
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto read = reader(entries);
        const auto start = Steady::now();
        read();
        best = std::min(best, std::chrono::duration<double>(Steady::now() - start).count());
    }
    return best;
}

void PrintGrowth(std::string_view name, const Reader& reader) {
    const double fewer = Seconds(reader, kFewer);
    const double more = Seconds(reader, kMore);
    fmt::print("Growth {}: {:.2f}\n", name, more / fewer);
    fmt::print("  {:.4f} s and {:.4f} s\n", fewer, more);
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
    // The answer as the phone's SDK reads it, the table that the framework keeps of it, and a look-up of each key.
    PrintGrowth("of the remote answer", [](int entries) {
        return [text = "{\"entries\":" + ObjectText(entries) + "}"] {
            Kleb::Brenic::GameData::Internal::ValueTable values;
            for (const auto& [key, value] : nlohmann::json::parse(text)["entries"].items())
                values[key] = value.get<std::string>();
            const auto table = Kleb::Brenic::GameData::Internal::DeserializeValues(
                Kleb::Brenic::GameData::Internal::SerializeValues(values));
            for (const auto& [key, value] : values) EXPECT_EQ(*table.Find(key), value);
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

using Analytics = RunningFramework;

/// A start with that many stored user properties that no configuration knows, which it forgets.
TEST_F(Analytics, Growth) {
    PrintGrowth("of the stored analytics properties", [this](int entries) {
        Launch();
        Prefs::SetString("BRX.UserProperties", ObjectText(entries));
        return [this] {
            Launch();
            EXPECT_FALSE(Contains(Prefs::GetString("BRX.UserProperties"), "\"key_1\""));
        };
    });
}

TEST(Readers, Memory) {
#ifdef VONDREL_ALLOCATIONS_UNCOUNTED
    GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    constexpr std::size_t kValueBytes = 50'000'000;
    const std::string text =
        R"({"BRX.FirstOpen":"638000000000000000","copy":")" + std::string(kValueBytes, 'a') + "\"}";
    const std::size_t before = gLiveBytes;
    gPeakBytes = before;
    const auto copy = BrenicJson::Deserialize(text);
    const double extra = static_cast<double>(gPeakBytes - before) / static_cast<double>(text.size());
    EXPECT_EQ(copy.Member("copy").StringValue().size(), kValueBytes);
    fmt::print("Memory of reading a 50 MB cloud copy: {:.2f}\n", extra);
}

}  // namespace
}  // namespace Testing
