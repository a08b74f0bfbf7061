// The Options sheet's pages without a window: what each opens with, when it
// counts as changed, what Apply stores and what it asks the program to redo.
#include "control/vlmOptionsPagesAudio.h"
#include "control/vlmOptionsPagesBackground.h"
#include "control/vlmOptionsPagesGraphics.h"
#include "control/vlmOptionsPagesPlayers.h"
#include "definitions/vlmGameInfo.h"
#include "definitions/vlmKeywords.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPlayers.h"

#include <gtest/gtest.h>

namespace {

// Appends one word per call to a single string, so one comparison checks both which calls were
// made and their order. Each word ends in a space, which is why the expected strings do too. The
// string grows until a test clears it.
class RecordingHost final : public vlmOptionsHost {
public:
    explicit RecordingHost(vlmOptions* options = nullptr) : options_(options) {}
    void Refresh() override { calls += "refresh "; }
    void LayoutBars() override { calls += "bars "; }
    void EmptyClockPane() override { calls += "clock "; }
    void ReloadCards() override { calls += "reload "; }
    void SetSizeNumber(int number) override { calls += "size" + std::to_string(number) + " "; }
    void RebuildBackground() override { calls += "background "; }
    // The call is noted first and then really carried out on the options, because the players page
    // is tested by what the options hold after a switch. Without options the host just records.
    void SwitchPlayer(const std::string& name, bool created) override {
        calls += (created ? "new " : "switch ") + name + " ";
        if (options_) vlmSwitchPlayer(*options_, name);
    }
    std::string calls;

private:
    vlmOptions* options_;
};

// The members depend on each other from top to bottom: the options are built on the store and the
// host points at the options. Reordering them would hand a constructor something not yet built.
struct Fixture {
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    RecordingHost host{&options};

    Fixture() {
        // Both players are created before Ann is made current. LoadPlayer takes no name, so
        // global.player has to be set before it is called.
        for (const char* name : {"Ann", "Bob"}) options.CreatePlayer(name);
        options.global.player = "Ann";
        options.LoadPlayer();
    }
};

TEST(CheckBoxPages, StoreEveryBoxAndRedoWhatChanged) {
    Fixture f;
    vlmOptionsPage general(f.options, f.host);
    general.Init();
    EXPECT_TRUE(general.Checked(1006)) << "the global help option";
    general.Check(1006, false);
    // One page writes to two places: box 1006 ends up in global.help, shared by the program, and
    // box 1039 in the player's own autosave.
    general.Check(1039, false);
    ASSERT_TRUE(general.Changed());
    general.Apply();
    EXPECT_FALSE(f.options.global.help);
    EXPECT_FALSE(f.options.player.autosave);
    EXPECT_EQ(f.host.calls, "") << "keyboard unchanged: no redraw";

    vlmInterfacePage face(f.options, f.host);
    face.Init();
    EXPECT_TRUE(face.Enabled(vlmInterfacePage::labels));
    // Both label boxes depend on the toolbar box. Unchecking it disables them at once, before
    // anything is applied.
    face.Check(vlmInterfacePage::toolbar, false);
    EXPECT_FALSE(face.Enabled(vlmInterfacePage::labels));
    EXPECT_FALSE(face.Enabled(vlmInterfacePage::gameLabels));
    face.Check(1048, false);
    face.Apply();
    EXPECT_FALSE(f.options.player.toolbar);
    EXPECT_FALSE(f.options.player.showtimer);
    // The order counts as well: the clock pane is emptied first, the cards are reloaded next and
    // the bars are laid out last, once the new options are stored.
    EXPECT_EQ(f.host.calls, "clock reload bars ");
    EXPECT_FALSE(face.Changed());
}

// Each entry pairs the title shown with the file it stands for. Pages choose by index, but the
// options store the file: index 1 is stored as "big.cards".
std::vector<vlmCardSetName> Sets() {
    return {{"Standard", "quillon.cards"}, {"Large Print", "big.cards"}};
}

TEST(GraphicsPage, CustomSizesStayUntilAnEntryIsChosen) {
    Fixture f;
    // Smallest 2 and largest 4 differ, so no fixed entry describes them and the list gets a
    // seventh one, "custom", which is selected. With equal values there are six entries.
    f.options.player.minsize = 2;
    f.options.player.maxsize = 4;
    vlmGraphicsPage page(f.options, f.host, Sets());
    page.Init();
    ASSERT_EQ(page.SizeEntries().size(), 7u);
    EXPECT_EQ(page.SizeEntries()[page.sizeEntry], "custom");
    // Changing something other than the size shows that Apply leaves the range at 2 to 4 while
    // "custom" stays selected.
    page.animation = false;
    page.Apply();
    EXPECT_EQ(f.options.player.minsize, 2);
    EXPECT_EQ(f.options.player.maxsize, 4);
    EXPECT_EQ(f.host.calls, "refresh bars ") << "no size, set or shading change: no reload";
    f.host.calls.clear();
    page.Apply();
    EXPECT_EQ(f.host.calls, "") << "nothing changed: nothing redrawn";

    page.sizeEntry = 2; // "large"
    EXPECT_TRUE(page.Changed());
    f.host.calls.clear();
    page.Apply();
    // Choosing entry 2 writes 2 to both ends, so the range 2 to 4 is lost. The ends are equal from
    // then on, which is why "custom" drops out of the list.
    EXPECT_EQ(f.options.player.minsize, 2);
    EXPECT_EQ(f.options.player.maxsize, 2);
    // The size number is passed on after the reload, and the redraw and the bars come after both.
    EXPECT_EQ(f.host.calls, "reload size2 refresh bars ");
    EXPECT_EQ(page.SizeEntries().size(), 6u) << "custom leaves the list";
}

TEST(GraphicsPage, ShadeColourOrSetReloadsAndAppliesTheFixedSize) {
    Fixture f;
    vlmGraphicsPage page(f.options, f.host, Sets());
    page.Init();
    EXPECT_EQ(page.faceSet, 0);
    EXPECT_EQ(page.sizeEntry, 0);
    EXPECT_FALSE(page.Changed());
    // Only the shading colour differs here. Even so Apply reloads the cards and passes on size
    // entry 0, although the size itself was not touched.
    page.color = 0x123456;
    EXPECT_TRUE(page.Changed());
    page.Apply();
    EXPECT_EQ(f.options.player.shadecolor, 0x123456);
    EXPECT_EQ(f.host.calls, "reload size0 refresh bars ")
        << "the automatic sizes come back after a size of the Custom dialog";

    // Choosing one face set changes both cardset and symbols to its file, so the two have to be
    // checked together.
    page.faceSet = 1;
    f.host.calls.clear();
    page.Apply();
    EXPECT_EQ(f.options.player.cardset, "big.cards");
    EXPECT_EQ(f.options.player.symbols, "big.cards");
    EXPECT_EQ(f.host.calls, "reload size0 refresh bars ");
}

// Fills in the name and the three background fields that a reset copies. Everything else keeps the
// defaults of vlmGameInfo.
vlmGameInfo Game(const char* name, std::int32_t kind, std::int32_t colour, const char* image) {
    vlmGameInfo game;
    game.name = name;
    game.backgroundKind = kind;
    game.backgroundColour = colour;
    game.backgroundImage = image;
    return game;
}

namespace kind = vlmKeywords::vlmBackground;

TEST(BackgroundPage, OnTheGameListItEditsThePlayersOwn) {
    Fixture f;
    f.options.player.background = {vlmBackgroundMode::solid, 0x0000FF, "quillon.png"};
    // The null game is what makes the page edit the player's own background instead of one game's.
    // The file names are those of the images folder, listed with "images/" in front, and the last
    // argument is the program's folder.
    vlmBackgroundPage page(f.options, f.host, nullptr, {}, {"a.bmp", "b.jpg"}, "/opt/q");
    page.Init();
    EXPECT_FALSE(page.UseGlobalShown());
    EXPECT_TRUE(page.GlobalTextShown());
    EXPECT_EQ(page.radio, vlmBackgroundPage::solid);
    EXPECT_EQ(page.Pictures(),
              (std::vector<std::string>{"quillon.png", "images/a.bmp", "images/b.jpg"}));
    EXPECT_TRUE(page.ColorEnabled());
    EXPECT_FALSE(page.PictureEnabled());

    // The radio decides which control is usable: solid enables the colour, tiled enables the
    // picture. It takes effect at once, without Apply.
    page.radio = vlmBackgroundPage::tiled;
    EXPECT_TRUE(page.PictureEnabled());
    // A path below the program's folder loses that part: "/opt/q/images/b.jpg" becomes
    // "images/b.jpg", which the list already has. A path from elsewhere stays whole and is added
    // at the end.
    page.SetPicture("/opt/q/images/b.jpg");
    EXPECT_EQ(page.picture, "images/b.jpg") << "named inside the program's folder";
    page.SetPicture("/home/ann/sea.png");
    EXPECT_EQ(page.Pictures().back(), "/home/ann/sea.png");
    page.SetPicture("images/b.jpg");
    ASSERT_TRUE(page.Changed());
    page.Apply();
    // The colour 0x0000FF is kept although a tiled background does not show it. With no game open,
    // the same choice goes both to the player and to the background now on screen.
    const vlmBackgroundChoice want{vlmBackgroundMode::tile, 0x0000FF, "images/b.jpg"};
    EXPECT_EQ(f.options.player.background, want);
    EXPECT_EQ(f.options.currentBackground, want);
    EXPECT_EQ(f.host.calls, "background refresh bars ");
    EXPECT_FALSE(page.Changed());
    f.host.calls.clear();
    page.Apply();
    EXPECT_EQ(f.host.calls, "") << "nothing differs: nothing happens";
}

TEST(BackgroundPage, ResetAndSetAllRewriteTheStoredGames) {
    Fixture f;
    const std::vector<vlmGameInfo> catalogue{Game("Klondike", kind::fade, 0x00AA00, ""),
                                             Game("Spider", kind::tile, 0, "images/felt.png"),
                                             Game("Golf", kind::standard, 0, "")};
    // Every game starts with 1, a value that differs from what Klondike and Spider get from the
    // reset (2 and 4) and from what the copy writes (0), so an untouched entry can be told from a
    // rewritten one.
    for (const char* game : {"Klondike", "Spider", "Golf", "Gone"})
        f.store.WriteNumber(vlmOptions::GameKey("Ann", game), "background", 1);
    vlmBackgroundPage page(f.options, f.host, nullptr, catalogue, {}, "");
    page.Init();
    // On the game list the reset writes straight to the store: the values below are read back
    // without any Apply.
    page.ResetToDefault();
    auto stored = [&](const char* game, const char* value) {
        return f.store.ReadNumber(vlmOptions::GameKey("Ann", game), value);
    };
    EXPECT_EQ(stored("Klondike", "background"), 2u);
    EXPECT_EQ(stored("Klondike", "color"), 0x00AA00u);
    // The stored numbers are not those of the catalogue: a tiled game is read from its definition
    // as kind 3 but stored as 4, so one must be translated into the other.
    EXPECT_EQ(stored("Spider", "background"), 4u);
    EXPECT_EQ(f.store.ReadText(vlmOptions::GameKey("Ann", "Spider"), "image", 260),
              "images/felt.png");
    EXPECT_EQ(stored("Golf", "background"), 1u) << "a default background keeps its values";
    EXPECT_EQ(stored("Gone", "background"), 1u) << "no catalogue entry";

    // The copy goes by the games found in the store and not by the catalogue, so "Gone" is
    // rewritten too.
    page.CopyGlobal();
    for (const char* game : {"Klondike", "Spider", "Golf", "Gone"})
        EXPECT_EQ(stored(game, "background"), 0u) << game;
}

TEST(BackgroundPage, InAGameResetAndCopyOnlySetTheRadios) {
    Fixture f;
    const vlmGameInfo klondike = Game("Klondike", kind::fade, 0x00AA00, "");
    f.options.currentBackground = {vlmBackgroundMode::player, 0x112233, "quillon.png"};
    f.options.player.background = {vlmBackgroundMode::stretch, 0, "images/x.png"};
    // With a game given, the page edits f.options.currentBackground. Its mode "player" means that
    // the game follows the player's own background, so the page opens on useGlobal with colour and
    // picture disabled.
    vlmBackgroundPage page(f.options, f.host, &klondike, {}, {}, "");
    page.Init();
    EXPECT_TRUE(page.UseGlobalShown());
    EXPECT_EQ(page.ResetText(), "Reset to Default Background");
    EXPECT_EQ(page.CopyText(), "Copy Global Background");
    EXPECT_EQ(page.radio, vlmBackgroundPage::useGlobal);
    EXPECT_FALSE(page.ColorEnabled());
    EXPECT_FALSE(page.PictureEnabled());
    EXPECT_FALSE(page.Changed());

    // Inside a game the reset is just a proposal. The radio moves to the game's fade, while
    // PageColor and PageMode still tell what the page opened with: 0x112233 and not the game's
    // 0x00AA00.
    page.ResetToDefault();
    EXPECT_EQ(page.radio, vlmBackgroundPage::faded);
    EXPECT_EQ(page.PageColor(), 0x112233u) << "the colour shown stays the page's";
    EXPECT_EQ(page.PageMode(), vlmBackgroundPage::useGlobal);
    EXPECT_TRUE(page.Changed());

    // The copy takes both mode and picture from the player's background, replacing the faded
    // choice left by the reset. Nothing reaches the options before Apply.
    page.CopyGlobal();
    EXPECT_EQ(page.radio, vlmBackgroundPage::stretched);
    EXPECT_EQ(page.picture, "images/x.png");
    page.Apply();
    EXPECT_EQ(f.options.currentBackground.mode, vlmBackgroundMode::stretch);
    EXPECT_EQ(f.options.currentBackground.image, "images/x.png");
    EXPECT_EQ(f.options.player.background.mode, vlmBackgroundMode::stretch)
        << "in a game the player's own is left alone";
}

// Sound settings with two exceptions: kind 4 has a file of its own and kind 9 is switched off. All
// others are on with their default file. The setters just record, so Get gives the same answers
// after a change, and new values shown by the page must come from the page itself.
class FakeSounds final : public vlmSoundSettings {
public:
    std::optional<Setting> Get(int kind) const override {
        return Setting{kind == 4 ? "my.wav" : DefaultFile(kind), kind != 9};
    }
    std::string DefaultFile(int kind) const override { return "k" + std::to_string(kind) + ".wav"; }
    void SetFile(int kind, const std::string& path) override {
        calls += "set" + std::to_string(kind) + "=" + path + " ";
    }
    void SwitchOff(int kind) override { calls += "off" + std::to_string(kind) + " "; }
    void SetSwitch(bool on) override { calls += on ? "on " : "mute "; }
    void PlayFile(const std::string& path) override { calls += "play " + path + " "; }
    std::string calls;
};

TEST(AudioPage, KindsChangeOnlyOnApply) {
    Fixture f;
    FakeSounds sounds;
    vlmAudioPage page(f.options, f.host, sounds);
    page.Init();
    EXPECT_EQ(page.ShownPath(), "k0.wav");
    EXPECT_FALSE(page.IsOn(9));
    page.Show(4);
    EXPECT_EQ(page.ShownPath(), "my.wav");
    // playThis belongs to the kind being shown, here 4. The edit is kept with the page and marks
    // that kind as touched.
    page.playThis = false;
    EXPECT_TRUE(page.Changed());
    EXPECT_TRUE(page.IsTouched(4));
    EXPECT_EQ(sounds.calls, "") << "the card sound stays until Apply";
    // A preview plays at once, without Apply, and does so even though the kind has just been
    // switched off.
    page.Preview();
    page.Show(2);
    page.Browse("/tmp/boom.wav");
    // The field speaks for kind 2 now, so the "off" given to kind 4 does not show here.
    EXPECT_TRUE(page.playThis);
    page.soundsOn = false;
    EXPECT_FALSE(page.KindControlsEnabled());
    page.Apply();
    // Apply sets the main switch first and then goes through the touched kinds in rising order: 2
    // comes before 4 although 4 was edited first. A kind that is switched off gets no file.
    EXPECT_EQ(sounds.calls, "play my.wav mute set2=/tmp/boom.wav off4 ");
    EXPECT_FALSE(f.options.player.sounds);
    EXPECT_FALSE(page.IsTouched(4));
}

TEST(AudioPage, ResetAllTouchesOnlyKindsAwayFromTheirDefault) {
    Fixture f;
    FakeSounds sounds;
    vlmAudioPage page(f.options, f.host, sounds);
    page.Init();
    page.ResetAll();
    for (int kind = 0; kind < vlmAudioPage::kKinds; ++kind)
        EXPECT_EQ(page.IsTouched(kind), kind == 4) << kind;
    EXPECT_FALSE(page.IsOn(9)) << "an off kind at its default file stays off";
    // The fake still answers "my.wav" for kind 4, so "k4.wav" is the page's pending value, waiting
    // for Apply.
    page.Show(4);
    EXPECT_EQ(page.ShownPath(), "k4.wav");
}

TEST(PlayersPage, DeleteIsForOthersAndOkSwitchesToTheSelected) {
    Fixture f;
    f.store.WriteText(vlmOptions::PlayerKey("Bob"), "email", "bob@example.org");
    vlmPlayersPage page(f.options, f.host);
    page.Init();
    EXPECT_EQ(page.Players(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(page.Selected(), 0);
    EXPECT_FALSE(page.DeleteEnabled());
    EXPECT_EQ(page.timeout, "15");
    EXPECT_FALSE(page.Changed());

    page.Select(1);
    EXPECT_EQ(page.email, "bob@example.org");
    EXPECT_TRUE(page.DeleteEnabled());
    EXPECT_EQ(page.DeleteQuestion(), "Are you sure that you want to delete 'Bob'?");
    EXPECT_TRUE(page.Changed()) << "another player is selected";
    // The name typed here is a value stored under the player's key, not the key itself. After
    // Apply the key and global.player are still "Bob", while the player's name is "Bobby".
    page.name = "Bobby";
    page.email = "";
    // A timeout of 0 is not taken over: the value read back is 15.
    page.timeout = "0";
    page.Apply();
    const auto key = vlmOptions::PlayerKey("Bob");
    EXPECT_EQ(f.store.ReadText(key, "name", 64), "Bobby");
    EXPECT_EQ(f.store.ReadText(key, "email", 64), "bob@example.org") << "empty writes nothing";
    EXPECT_EQ(f.store.ReadNumber(key, "timeout"), 15u);
    EXPECT_EQ(f.options.global.player, "Bob");
    EXPECT_EQ(f.options.player.name, "Bobby");
    EXPECT_EQ(f.host.calls, "switch Bob bars ");
}

TEST(PlayersPage, AddMakesTheNewPlayerCurrentAndDeleteRemovesOthers) {
    Fixture f;
    vlmPlayersPage page(f.options, f.host);
    int rereads = 0;
    page.rereadAll = [&] { ++rereads; };
    page.Init();
    // A refused name leaves no trace: the host's calls further down start with Cy.
    EXPECT_FALSE(page.Add("Bob")) << "already listed";
    ASSERT_TRUE(page.Add("Cy"));
    EXPECT_EQ(page.Players().back(), "Cy");
    EXPECT_TRUE(page.SelectedIsCurrent());
    EXPECT_EQ(f.options.global.player, "Cy");
    EXPECT_EQ(f.host.calls, "new Cy bars ");
    EXPECT_EQ(rereads, 1) << "every page shows the new player's values";

    // Ann stopped being current when Cy was added, so she can be deleted, and her key is gone at
    // once without Apply. The selection then falls on Cy, now at index 1, which is why the second
    // Delete does nothing.
    page.Select(0);
    page.Delete();
    EXPECT_EQ(page.Players(), (std::vector<std::string>{"Bob", "Cy"}));
    EXPECT_EQ(page.Players()[page.Selected()], "Cy");
    EXPECT_FALSE(f.store.KeyExists(vlmOptions::PlayerKey("Ann")));
    page.Delete();
    EXPECT_EQ(page.Players().size(), 2u) << "the current player cannot be deleted";
}

} // namespace
