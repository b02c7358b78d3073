#include "engine/time/processor_waits.h"

#include <cstdint>
#include <fstream>

#include <gmock/gmock.h>

#include "support/folders.h"

namespace {

using Engine::ProcessorWaits;

/// A list of threads laid out as Linux lists a process's, in which each thread's waits can be set.
class Threads {
public:
    void Set(const std::string& id, const std::string& name, std::int64_t waitedNanoseconds) const {
        std::filesystem::create_directories(_folder.Path() / id);
        std::ofstream(_folder.Path() / id / "comm") << name << "\n";
        // Its time on a processor, its waits for one and its count of turns.
        std::ofstream(_folder.Path() / id / "schedstat") << "52000000 " << waitedNanoseconds << " 31\n";
    }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    Testing::TemporaryFolder _folder;
};

TEST(ProcessorWaits, AreTheCallersAndTheLongestOfTheLibrariesThreadsSinceTheLastLookNotThoseOfTheProgramsOwn) {
    const Threads threads;
    threads.Set("100", "vondrel", 1'000'000);
    threads.Set("101", "llvmpipe-0", 2'000'000);
    threads.Set("102", "vondrel", 0);
    ProcessorWaits waits(threads.Path(), "100");
    EXPECT_EQ(waits.Waited(), 0);

    threads.Set("100", "vondrel", 4'000'000);
    threads.Set("101", "llvmpipe-0", 3'500'000);
    // A worker of the program's own, which no frame waits for.
    threads.Set("102", "vondrel", 90'000'000);
    EXPECT_DOUBLE_EQ(waits.Waited(), 3 + 1.5);

    threads.Set("101", "llvmpipe-0", 8'500'000);
    // A thread that came since counts from its start.
    threads.Set("103", "llvmpipe-1", 2'000'000);
    EXPECT_DOUBLE_EQ(waits.Waited(), 5);
    threads.Set("103", "llvmpipe-1", 9'000'000);
    threads.Set("101", "llvmpipe-0", 9'500'000);
    EXPECT_DOUBLE_EQ(waits.Waited(), 7);
    // A thread that has ended is gone from the list.
    std::filesystem::remove_all(threads.Path() / "103");
    EXPECT_EQ(waits.Waited(), 0);
}

}  // namespace
