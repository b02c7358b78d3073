#include "engine/time/processor_waits.h"

#include <cstdint>
#include <fstream>

#include <gmock/gmock.h>

#include "support/folders.h"

namespace {

using Engine::ProcessorWaits;

constexpr std::int64_t kMillisecond = 1'000'000;

/// A list of threads laid out as Linux lists a process's, in which each thread's times can be set.
class Threads {
public:
    void Set(const std::string& id, const std::string& name, double ranMilliseconds, double waitedMilliseconds) const {
        std::filesystem::create_directories(_folder.Path() / id);
        std::ofstream(_folder.Path() / id / "comm") << name << "\n";
        // Its time on a processor, its waits for one and its count of turns, in nanoseconds.
        std::ofstream(_folder.Path() / id / "schedstat")
            << static_cast<std::int64_t>(ranMilliseconds * kMillisecond) << " "
            << static_cast<std::int64_t>(waitedMilliseconds * kMillisecond) << " 31\n";
    }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    Testing::TemporaryFolder _folder;
};

TEST(ProcessorWaits, TakeTheCallersWaitsAndWhileItDrawsItsSleepPastTheLongestRunOfTheLibrariesThreads) {
    const Threads threads;
    threads.Set("100", "vondrel", 50, 1);
    threads.Set("101", "llvmpipe-0", 20, 2);
    threads.Set("102", "llvmpipe-1", 20, 2);
    threads.Set("103", "vondrel", 0, 0);
    ProcessorWaits waits(threads.Path(), "100");

    // Logic of 10 ms, 3 of them waiting for a processor and 2 asleep for a worker of the program's own, which
    // waited 1.5 ms for a processor: that is the machine's, and the rest of the sleep the frame's own.
    threads.Set("100", "vondrel", 55, 4);
    threads.Set("103", "vondrel", 5, 1.5);
    EXPECT_DOUBLE_EQ(waits.Taken(10, false), 3 + 1.5);

    // A drawing of 12 ms: 1 ms of the caller's own and 1 waiting, then 10 asleep while the driver's threads drew, the
    // longest running 3 ms.
    threads.Set("100", "vondrel", 56, 5);
    threads.Set("101", "llvmpipe-0", 23, 9);
    threads.Set("102", "llvmpipe-1", 21.5, 2);
    EXPECT_DOUBLE_EQ(waits.Taken(12, true), 1 + (10 - 3));

    // A thread that came since counts from its start; one that has ended is gone.
    std::filesystem::remove_all(threads.Path() / "102");
    threads.Set("104", "llvmpipe-2", 6, 1);
    EXPECT_DOUBLE_EQ(waits.Taken(8, true), 8 - 6);
    // Nothing is taken of a drawing that the caller ran or that the threads' work explains.
    threads.Set("100", "vondrel", 60, 5);
    threads.Set("104", "llvmpipe-2", 9, 1);
    EXPECT_DOUBLE_EQ(waits.Taken(6, true), 0);

    // A span begins anew.
    threads.Set("100", "vondrel", 61, 7);
    waits.Begin();
    EXPECT_DOUBLE_EQ(waits.Taken(1, false), 0);
}

TEST(ProcessorWaits, TakeNothingWhereTheSystemTellsNothingOfTheCallerAndJudgeANewThreadOnAnOldIdByItsName) {
    // No times at all, as where the system keeps none: the drawing is not the machine's.
    const Threads none;
    ProcessorWaits unknown(none.Path(), "100");
    EXPECT_DOUBLE_EQ(unknown.Taken(12, true), 0);
    EXPECT_DOUBLE_EQ(unknown.Taken(12, false), 0);

    const Threads threads;
    threads.Set("100", "vondrel", 50, 1);
    threads.Set("103", "vondrel", 0, 0);
    ProcessorWaits waits(threads.Path(), "100");
    // The program's worker ends, and a driver's thread comes with its id, running 4 ms of a drawing of 10.
    std::filesystem::remove_all(threads.Path() / "103");
    threads.Set("100", "vondrel", 51, 1);
    EXPECT_DOUBLE_EQ(waits.Taken(10, true), 9);
    threads.Set("103", "llvmpipe-0", 4, 0);
    threads.Set("100", "vondrel", 52, 1);
    EXPECT_DOUBLE_EQ(waits.Taken(10, true), 9 - 4);
    // A worker kept waiting longer than the caller slept explains no more than the sleep.
    threads.Set("104", "vondrel", 0, 0);
    waits.Begin();
    threads.Set("100", "vondrel", 57, 1);
    threads.Set("104", "vondrel", 1, 80);
    EXPECT_DOUBLE_EQ(waits.Taken(7, false), 2);
}

}  // namespace
