// The sound backend: a shipped wave file read into samples with its
// format, a file that is no wave file refused, and playing harmless
// whatever audio device there is (none on a test machine).
#include "shell/vlmQtAudio.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void EnsureApp() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

} // namespace

TEST(QtAudio, ShippedSoundsAreReadAndOtherFilesRefused) {
    EnsureApp();
    const auto clip = vlmQtAudio::ReadClip(std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(clip->format.channelCount(), 1);
    EXPECT_GT(clip->format.sampleRate(), 0);
    EXPECT_FALSE(clip->samples.isEmpty());
    EXPECT_EQ(clip->samples.size() % 2, 0);

    playerdatatest::TempFolder dir;
    playerdatatest::WriteText(dir / "fake.wav", "not a sound at all");
    EXPECT_FALSE(vlmQtAudio::ReadClip(dir / "fake.wav"));
    EXPECT_FALSE(vlmQtAudio::ReadClip(dir / "missing.wav"));

    vlmQtAudio audio;
    EXPECT_FALSE(audio.Load(1, dir / "missing.wav"));
    ASSERT_TRUE(audio.Load(1, dir / "fake.wav"));
    audio.Play(1); // refused when read: nothing plays
    EXPECT_FALSE(audio.IsPlaying());
    ASSERT_TRUE(audio.Load(2, std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav"));
    audio.Play(2);
    audio.PlayFile(std::string(QUILLON_BUILD_DATA) + "/quillon.wav");
    audio.Stop();
    EXPECT_FALSE(audio.IsPlaying());
}
