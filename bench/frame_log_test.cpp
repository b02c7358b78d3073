#include "frame_log.h"

#include <fstream>

#include <gmock/gmock.h>

#include "support/folders.h"

namespace {

Frames Read(const std::string& log) {
    const Testing::TemporaryFolder folder;
    std::ofstream(folder.Path() / "frames") << log;
    return ReadFrames(folder.Path() / "frames");
}

TEST(FrameLog, TheWorstOwnTimeLeavesOutWhatTheFrameWaitedForAProcessor) {
    const Frames frames = Read(
        "frame,logic_ms,draw_ms,draw_calls,script_line,wait_ms\n"
        "1,0.500,3.000,12,4,0.200\n"
        // Slow only while the machine kept it waiting.
        "2,0.400,15.600,12,4,13.000\n"
        // Slow of its own.
        "3,8.200,3.100,14,5,0.500\n");
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[2].scriptLine, 5);
    EXPECT_EQ(frames[2].drawCalls, 14);
    EXPECT_DOUBLE_EQ(Quantile(frames, &Frame::total, 1), 16);
    EXPECT_DOUBLE_EQ(WorstOwnTime(frames), 10.8);

    // A log from before the waits were counted.
    EXPECT_DOUBLE_EQ(WorstOwnTime(Read("frame,logic_ms,draw_ms,draw_calls,script_line\n1,0.400,15.600,12,4\n")), 16);
}

}  // namespace
