/*
 * Records a generated clip and decodes it with ffmpeg to check that the frames survive, then
 * checks that wrong use comes back as a Java exception. A recording runs from StartRecording
 * through AppendFrame to FinishRecording, which returns the path of the finished file.
 */
#include <gmock/gmock.h>

#include "platform/java/java.h"
#include "plix/services/media/plix_video_capture.h"
#include "support/process.h"
#include "support/running_phone.h"

namespace Plix {
namespace {

using VideoCapture = Testing::RunningPhone;

TEST_F(VideoCapture, WritesAnMp4ThatPlaysBackTheFrames) {
    constexpr int kWidth = 33, kHeight = 64, kFrames = 15;
    // Red above blue.
    Bytes frame;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const std::uint8_t red = i < kWidth * kHeight / 2 ? 255 : 0;
        // The bytes of a pixel are blue, green, red and alpha, while the decoded output has red
        // first.
        frame.insert(frame.end(), {static_cast<std::uint8_t>(255 - red), 0, red, 255});
    }
    PlixVideoCapture::StartRecording("clip", kWidth + 0.7f, kHeight, 15);
    for (int i = 0; i < kFrames; ++i) PlixVideoCapture::AppendFrame(frame, i / 15.0);
    const std::string path = PlixVideoCapture::FinishRecording();
    EXPECT_THAT(path, testing::EndsWith("/clip.mp4"));

    const auto decoded = dataFolder.Path() / "frames.rgb";
    Testing::Process player({"ffmpeg", "-nostdin", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", decoded},
                            dataFolder.Path() / "ffmpeg.txt");
    ASSERT_EQ(player.Wait(), 0) << player.Output();
    const Bytes pixels = ToBytes(Testing::ReadFile(decoded));
    // The odd width of 33 comes out as 34, so 3 * 34 * 64 * 15 = 97,920 bytes are expected; a
    // dropped or doubled frame would change that.
    ASSERT_EQ(pixels.size(), std::size_t{3} * (kWidth + 1) * kHeight * kFrames);
    // The encoding is lossy, hence limits instead of exact values. The first pixel also shows that
    // the picture is not upside down.
    EXPECT_GT(pixels[0], 220);
    EXPECT_LT(pixels[2], 40);
}

TEST_F(VideoCapture, AMisuseReachesTheCaller) {
    using Platform::JavaException;
    EXPECT_THROW(PlixVideoCapture::FinishRecording(), JavaException);
    EXPECT_THROW(PlixVideoCapture::StartRecording("../clip", 16, 16, 15), JavaException);
    PlixVideoCapture::StartRecording("clip", 16, 16, 15);
    // A frame of 16 by 16 pixels needs 16 * 16 * 4 = 1024 bytes.
    EXPECT_THROW(PlixVideoCapture::AppendFrame(Bytes(5), 0), JavaException);
}

}  // namespace
}  // namespace Plix
