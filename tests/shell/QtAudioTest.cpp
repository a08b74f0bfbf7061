// The sound backend: a shipped wave file read into samples with its
// format, a file that is no wave file refused, and playing harmless
// whatever audio device there is (none on a test machine); the program's
// stand-in that loads it with the first sound played.
#include "shell/vlmLazyAudio.h"
#include "shell/vlmQtAudio.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// QApplication keeps referring to argc and argv as long as it lives, so they are static. It is
// made once, only if no test before has done so, and is never deleted.
void EnsureApp() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

} // namespace

// ReadClip looks into the file at once, while Load on the backend accepts any file that exists and
// leaves the content to be judged at Play.
TEST(QtAudio, ShippedSoundsAreReadAndOtherFilesRefused) {
    EnsureApp();
    const auto clip = vlmQtAudio::ReadClip(std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(clip->format.channelCount(), 1);
    EXPECT_GT(clip->format.sampleRate(), 0);
    EXPECT_FALSE(clip->samples.isEmpty());
    // A 16-bit mono sample takes two bytes, so an odd size would mean half a sample at the end.
    EXPECT_EQ(clip->samples.size() % 2, 0);

    playerdatatest::TempFolder dir;
    playerdatatest::WriteText(dir / "fake.wav", "not a sound at all");
    EXPECT_FALSE(vlmQtAudio::ReadClip(dir / "fake.wav"));
    EXPECT_FALSE(vlmQtAudio::ReadClip(dir / "missing.wav"));

    vlmQtAudio audio;
    EXPECT_FALSE(audio.Load(1, dir / "missing.wav"));
    // Loading succeeds although the text is no sound: only a missing file is refused at this
    // point.
    ASSERT_TRUE(audio.Load(1, dir / "fake.wav"));
    audio.Play(1); // refused when read: nothing plays
    EXPECT_FALSE(audio.IsPlaying());
    ASSERT_TRUE(audio.Load(2, std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav"));
    audio.Play(2);
    audio.PlayFile(std::string(QUILLON_BUILD_DATA) + "/quillon.wav");
    // Whether anything started depends on the audio device, so the state is checked only after
    // Stop, when it must be silent everywhere.
    audio.Stop();
    EXPECT_FALSE(audio.IsPlaying());
}

namespace {

// A backend that writes down what it is asked.
class RecordingBackend final : public vlmAudioBackend {
public:
    // The log belongs to the test and is only referred to, since the backend itself is handed over
    // to the audio object that asked for it.
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    bool Load(int kind, const std::string&) override {
        log_.push_back("load " + std::to_string(kind));
        return true;
    }
    void Free(int kind) override { log_.push_back("free " + std::to_string(kind)); }
    void Play(int kind) override { log_.push_back("play " + std::to_string(kind)); }
    void Stop() override { log_.push_back("stop"); }
    bool IsPlaying() const override { return false; }
    void PlayFile(const std::string& path) override { log_.push_back("file " + path); }

private:
    std::vector<std::string>& log_;
};

} // namespace

// Sounds asked for while held have to wait; Release then makes the backend, loads the files still
// chosen and plays what waited.
TEST(LazyAudio, TheBackendIsMadeWithTheFirstSoundPlayedAndGetsTheFilesChosenBefore) {
    EnsureApp();
    const std::string card = std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav";
    std::vector<std::string> log;
    int made = 0;
    // Counts how often a backend is asked for, which must stay at one however many sounds follow.
    vlmLazyAudio audio([&] {
        ++made;
        return std::make_unique<RecordingBackend>(log);
    });
    audio.Hold();
    EXPECT_TRUE(audio.Load(1, card));
    EXPECT_TRUE(audio.Load(3, card));
    EXPECT_FALSE(audio.Load(2, card + ".missing"));
    EXPECT_FALSE(audio.Load(vlmSoundService::kKinds, card));
    // Freed before there is a backend, so kind 3 must be neither loaded nor freed there: the log
    // below has no trace of it.
    audio.Free(3);
    audio.Play(1);
    audio.PlayFile("start.wav");
    audio.Play(2); // never loaded: nothing to wait for
    EXPECT_FALSE(audio.Started()) << "nothing plays while held";
    EXPECT_TRUE(log.empty());

    audio.Release();
    EXPECT_EQ(made, 1);
    // The file is loaded before its sound is played, and the waiting sounds keep their order. Kind
    // 2 never had a file and is left out.
    EXPECT_EQ(log, (std::vector<std::string>{"load 1", "play 1", "file start.wav"}));
    log.clear();
    audio.Play(1);
    audio.Free(1);
    audio.Play(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"play 1", "free 1"}));
}

// A maker that returns null stands for a machine without the audio module. The first sound asks
// for it; the later ones must not ask again.
TEST(LazyAudio, WithoutABackendEverySoundIsSilentAndItIsAskedForOnce) {
    EnsureApp();
    int made = 0;
    vlmLazyAudio audio([&] {
        ++made;
        return std::unique_ptr<vlmAudioBackend>();
    });
    // Choosing a file succeeds all the same, since it needs no backend.
    ASSERT_TRUE(audio.Load(1, std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav"));
    audio.Play(1);
    audio.Play(1);
    audio.PlayFile(std::string(QUILLON_BUILD_DATA) + "/quillon.wav");
    audio.Stop();
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_EQ(made, 1);
}

// Uses the real module: its backend has to load, play and stop through the interface, and a module
// that cannot be loaded gives null.
TEST(LazyAudio, TheProgramsModuleLoadsFromBesideTheProgram) {
    EnsureApp();
    auto backend = vlmLoadAudioModule(QUILLON_AUDIO_MODULE);
    ASSERT_TRUE(backend) << "no audio module at " << QUILLON_AUDIO_MODULE;
    ASSERT_TRUE(backend->Load(2, std::string(QUILLON_BUILD_DATA) + "/sounds/card.wav"));
    backend->Play(2);
    backend->Stop();
    EXPECT_FALSE(backend->IsPlaying());
    EXPECT_FALSE(vlmLoadAudioModule("no-such-module.so"));
}
