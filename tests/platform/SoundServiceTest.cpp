// Which sound plays: stored choices ("*", absent, empty, a path), the
// global switch, and interrupting kinds cutting off the others while
// non-interrupting ones are dropped.
#include "platform/vlmSoundService.h"
#include "playerdata/vlmMemorySettingsStore.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// An audio backend that makes no sound and notes what it was asked to do. A sound never ends by
// itself here: `playing` stays true until Stop is called or a test clears it, so a test decides
// when a sound is over.
class Recorder final : public vlmAudioBackend {
public:
    bool Load(int kind, const std::string& path) override {
        // A path with "missing" in it acts as a file that cannot be loaded and leaves no entry in
        // `files`.
        if (path.find("missing") != std::string::npos) return false;
        files[kind] = path;
        return true;
    }
    void Free(int kind) override { files.erase(kind); }
    void Play(int kind) override {
        played.push_back(kind);
        playing = true;
    }
    void Stop() override {
        // Counts a stop just when a sound was playing, so `stopped` is the number of sounds cut
        // off.
        if (playing) ++stopped;
        playing = false;
    }
    bool IsPlaying() const override { return playing; }
    void PlayFile(const std::string& path) override { byName.push_back(path); }

    std::map<int, std::string> files;
    std::vector<int> played;
    std::vector<std::string> byName;
    bool playing = false;
    int stopped = 0;
};

} // namespace

TEST(SoundService, StoredChoicesPickTheFiles) {
    vlmMemorySettingsStore store;
    const auto key = vlmSoundService::Key();
    store.WriteText(key, "error", "*");
    store.WriteText(key, "card", "");
    store.WriteText(key, "undo", "/home/ann/undo.wav");
    store.WriteText(key, "loss", "missing.wav");
    Recorder audio;
    vlmSoundService sounds(store, audio, "/opt/quillon");
    sounds.LoadAll(true);
    EXPECT_EQ(audio.files[1], "/opt/quillon/sounds/error.wav") << "\"*\" is the default";
    EXPECT_EQ(audio.files[2], "/opt/quillon/sounds/warning.wav") << "absent is the default";
    // Silent kinds are checked with count, because operator[] would add an empty entry for them.
    EXPECT_EQ(audio.files.count(4), 0u) << "an empty value keeps the kind silent";
    EXPECT_EQ(audio.files[6], "/home/ann/undo.wav");
    EXPECT_EQ(audio.files.count(9), 0u) << "an unreadable file leaves the kind silent";
    EXPECT_EQ(audio.byName, std::vector<std::string>{"/opt/quillon/quillon.wav"});

    const auto card = sounds.GetSetting(4);
    ASSERT_TRUE(card);
    // A silenced kind still offers its default path, with `on` false. Kind 10 does not exist and
    // gives nothing.
    EXPECT_EQ(card->path, "sounds/card.wav");
    EXPECT_FALSE(card->on);
    EXPECT_FALSE(sounds.GetSetting(10));

    // SetFile and SwitchOff act at once and also store the choice: the path, or the empty text
    // that means silent.
    sounds.SetFile(4, "/tmp/tap.wav");
    EXPECT_EQ(audio.files[4], "/tmp/tap.wav");
    EXPECT_EQ(store.ReadText(key, "card", 260), "/tmp/tap.wav");
    sounds.SwitchOff(1);
    EXPECT_EQ(audio.files.count(1), 0u);
    EXPECT_EQ(store.ReadText(key, "error", 260), "");
}

TEST(SoundService, InterruptingKindsCutInAndOthersWait) {
    vlmMemorySettingsStore store;
    Recorder audio;
    vlmSoundService sounds(store, audio, "/opt/quillon");
    // The startup sound goes through PlayFile, which leaves `playing` false here, so the victory
    // below has nothing to cut off.
    sounds.LoadAll(true);
    sounds.Play(vlmSound::victory);
    sounds.Play(vlmSound::card);
    EXPECT_EQ(audio.played, std::vector<int>{8}) << "a card sound during the victory is dropped";
    // The victory ends by itself. Calling Stop instead would raise `stopped` and spoil the count
    // below.
    audio.playing = false;
    sounds.Play(vlmSound::card);
    sounds.Play(vlmSound::victory);
    EXPECT_EQ(audio.played, (std::vector<int>{8, 4, 8}));
    EXPECT_EQ(audio.stopped, 1) << "the victory cut the card sound off";
}

TEST(SoundService, TheSwitchSilencesEverythingIncludingTheStartup) {
    vlmMemorySettingsStore store;
    Recorder audio;
    vlmSoundService sounds(store, audio, "/opt/quillon");
    sounds.LoadAll(false);
    sounds.Play(vlmSound::error);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(audio.byName.empty());
}
