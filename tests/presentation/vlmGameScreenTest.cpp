// A game opened on screen without a window: clicks reach the game through
// its input, game commands come from the table of commands, the panes and
// command states follow, sounds reach the sink, pausing hides the cards,
// a card size from the menu reloads the cards and grows the surface, and a
// missing "quillon.iface" keeps the game from opening.
#include "presentation/vlmGameScreen.h"

#include "CardFiles.h"
#include "DrawingScene.h"
#include "definitions/vlmGameCatalogue.h"
#include "lib/clXMLDocument.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPrompter.h"
#include "tests/control/FakeTicks.h"

#include <array>

namespace {

using namespace drawtest;

// A stock dealing three cards to a fanned waste, four tableau piles.
constexpr const char* kGames = R"(<VELMORA><GAME name="Deal Three">
  <LAYOUT width="8" height="4">
    <STOCK><POSITION x="0" y="0"/></STOCK>
    <WASTE><PILE face="up"/><POSITION x="1.2" y="0"/><SPREAD type="fan"/></WASTE>
    <TABLEAU count="4"><START count="3"/><POSITION type="across" x="0" y="1.2"/>
      <SPREAD type="tableau"/></TABLEAU>
  </LAYOUT>
  <RULES><ACTION><STOCK quick="dealstocktowaste" cards="3"/></ACTION></RULES>
</GAME></VELMORA>)";

// Answers for the user so that no test waits for a dialog: no folder is picked, each question gets
// a yes and messages are dropped.
class Quiet final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string&, const std::string&) override {}
};

// Holds what a screen needs from outside: card files, catalogue, options, timers and display. The
// order of the members matters, as they are built from top to bottom and destroyed in reverse:
// options takes store, and display is given the addresses of list and choice, so each comes after
// what it refers to. Tests keep the screen in a local variable, which goes before all of them.
class vlmGameScreenTest : public cardtest::Folder {
protected:
    void SetUp() override {
        // Comes first because the paths used below lie in the folder that the base class sets up.
        Folder::SetUp();
        ASSERT_TRUE(cardtest::Complete(kCardWidth, kCardHeight).Save(Path("test.cards")));
        clImage strip;
        ASSERT_TRUE(strip.Create(912, 144));
        // A blank picture is enough for the game to open. The last test removes this file again to
        // see Open fail.
        ASSERT_TRUE(strip.SavePng(Path("quillon.iface")));
        // Has to follow the saving of test.cards, or the list would not hold the set that the
        // choice names on the next line.
        list.Scan(dir_.string());
        choice.cardset = choice.backs = choice.symbols = "test.cards";
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse(kGames);
        ASSERT_TRUE(catalogue.Load(std::move(doc), nullptr));
        options.CreatePlayer("Ann");
        options.global.player = "Ann";
        // The player's name is set before this call, which loads that player. The options of the
        // player are changed only afterwards, so that loading cannot overwrite them.
        ASSERT_TRUE(options.LoadPlayer());
        options.player.autosave = false;
        // The tests count cards directly after a click or command and never run the animation
        // timer, so moves must not wait for it.
        options.player.animation = false;
        options.player.background = {vlmBackgroundMode::solid, 0x204060, "none.png"};
        ASSERT_TRUE(display.Initialize(kArea));
        // The display gets pointers, not copies. A test can therefore scan the list again or look
        // into choice later and deal with the same objects as the display.
        display.SetCardSource(&list, &choice);
    }

    // Opens in two steps, first the session for the only game in the catalogue, then the screen
    // that takes the session over. Either step can fail; the result is then null and the reason is
    // in failure, if one was passed.
    std::unique_ptr<vlmGameScreen> Open(clFailure* failure = nullptr) {
        // Every player shares the one store in memory, but gets a folder of their own, named after
        // them.
        vlmGameSession::Services services{options, quiet, ticks, [this](const std::string& p) {
                                              return vlmPlayerContext{&store, p, Path(p)};
                                          }};
        auto session = vlmGameSession::Open(*catalogue.At(0), services, failure);
        if (!session) return nullptr;
        // Sounds are noted down in the fixture instead of being played, so a test can search for
        // them after a click.
        vlmScreenServices parts{
            display,   options,       animation,
            scrolling, dir_.string(), [this](vlmSound s) { sounds.push_back(s); },
            {}};
        return vlmGameScreen::Open(std::move(session), std::move(parts), kArea, failure);
    }

    static constexpr clRect kArea{0, 0, 640, 480};
    vlmCardSetList list;
    vlmCardChoice choice;
    vlmGameCatalogue catalogue;
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    Quiet quiet;
    FakeTicks ticks;
    FakeTimer animation;
    FakeTimer scrolling;
    clDisplay display;
    std::vector<vlmSound> sounds;
};

// The states are compared whole: the command and both flags must match, the last flag being the
// tick. A command that is listed with the wrong tick counts as not found.
bool Has(const std::vector<vlmCommandState>& states, vlmCommandState wanted) {
    return std::find(states.begin(), states.end(), wanted) != states.end();
}

TEST_F(vlmGameScreenTest, CommandsClicksPanesAndSoundsGoThroughTheScreen) {
    auto screen = Open();
    ASSERT_TRUE(screen);
    vlmSolitaireGame& game = screen->Session().Game();
    EXPECT_EQ(screen->Title(), "Quillon: Deal Three [Ann]");
    // The later checks address the panes by this order: index 2 counts stock and waste, index 3 is
    // the hint.
    EXPECT_EQ(screen->PaneSamples(),
              (std::vector<std::string>{"Game #0000000000", " score: 000",
                                        " Stock: 000  Waste: 000", "", " 00:00.0"}));
    // Kept as a copy from before the first move: the pane must differ from it after the deal and
    // match it again after undo.
    const std::string dealt = screen->PaneTexts()[2];

    // A click on the stock deals three cards to the waste, with the card sound.
    const clRect stock = screen->Graphics().PileRect(*game.PileAt(vlmPileType::stock, 0));
    screen->Input().LeftDown(stock.x + 5, stock.y + 5, 1000, false);
    screen->Input().LeftUp(stock.x + 5, stock.y + 5);
    // Three comes from cards="3" in the STOCK rule of kGames, and one press and release make one
    // deal.
    EXPECT_EQ(game.PileAt(vlmPileType::waste, 0)->Count(), 3);
    EXPECT_NE(screen->PaneTexts()[2], dealt);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), vlmSound::card), sounds.end());
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::undo, true, false}));

    EXPECT_TRUE(screen->Command(vlmCommandId::undo));
    EXPECT_EQ(game.PileAt(vlmPileType::waste, 0)->Count(), 0);
    EXPECT_EQ(screen->PaneTexts()[2], dealt);
    EXPECT_FALSE(screen->Command(vlmCommandId::close)) << "the shell's own command";

    // Paused, the table shows no card and the hint pane says so.
    EXPECT_TRUE(screen->Command(vlmCommandId::pause));
    // Compared with the bare background layer pixel by pixel, so anything still drawn on the table
    // would fail, not just a card face.
    EXPECT_TRUE(SamePixels(display.Surface(), display.BackgroundLayer()));
    EXPECT_EQ(screen->PaneTexts()[3], vlmSolitaireType::kPausedText);
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::pause, true, true}));
    screen->Input().LeftDown(stock.x + 5, stock.y + 5, 5000, false);
    EXPECT_EQ(game.PileAt(vlmPileType::waste, 0)->Count(), 0) << "no input while paused";
    EXPECT_TRUE(screen->Command(vlmCommandId::pause));
    // A clone is needed because RedrawTable draws into the same surface, and comparing that with
    // itself would prove nothing. Equal pixels show that resuming had already drawn the table in
    // full.
    const clImage resumed = display.Surface().Clone();
    screen->Graphics().RedrawTable();
    EXPECT_TRUE(SamePixels(resumed, display.Surface()));
}

TEST_F(vlmGameScreenTest, ACardSizeFromTheMenuReloadsTheCardsAndGrowsTheTable) {
    auto screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSizeAutomatic, true, true}));
    // The size commands are numbered on from cardSizeAutomatic, and the offset is the size number
    // that ends up in the options: + 2 sets both minsize and maxsize to 2, which leaves one size
    // to use.
    EXPECT_TRUE(screen->Command(vlmCommandId::cardSizeAutomatic + 2)); // Large
    EXPECT_EQ(display.Layout().CardSize(), (vlmCardSize{120, 160}));
    EXPECT_EQ(options.player.minsize, 2);
    EXPECT_EQ(options.player.maxsize, 2);
    // Eight cards of 120 are 960 wide and four of 160 are 640 high, more than the 640 x 480 of
    // kArea, so the table has to scroll.
    EXPECT_TRUE(display.Layout().Scrolling()) << "8 x 4 Large cards need 960 x 640";
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSizeAutomatic + 2, true, true}));
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSizeAutomatic, true, false}));
    const clImage now = display.Surface().Clone();
    screen->Graphics().RedrawTable();
    EXPECT_TRUE(SamePixels(now, display.Surface()));
}

// The red of a picture at one point: the row there, plus 50 in "other".
int RedAt(const clImage* picture) {
    // Byte 2 is red, as pixels are stored blue, green, red. A missing picture gives -1, which no
    // pixel can have.
    return picture ? picture->Pixel(3, 4)[2] : -1;
}

TEST_F(vlmGameScreenTest, TheCardSetMenuSwitchesFacesAndSymbolsAndTicksTheSetInUse) {
    vlmCardSetWriter other;
    other.AddDescription("Other Design");
    cardtest::AddGrid(other, vlmChunkType::faces, 56, kCardWidth, kCardHeight, 50);
    cardtest::AddGrid(other, vlmChunkType::backs, 3, kCardWidth, kCardHeight, 50);
    cardtest::AddGrid(other, vlmChunkType::symbols, 4, kCardWidth, kCardHeight, 50);
    ASSERT_TRUE(other.Save(Path("other.cards")));
    // The second scan must come before Open. It moves test.cards from index 0 to 1, and the menu
    // command of a set is cardSetFirst plus its index.
    list.Scan(dir_.string()); // other.cards is 0, test.cards 1
    auto screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSetFirst + 1, true, true}));
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSetFirst, true, false}));

    // A reference, so that reads after the command see the reloaded cards. The red values are kept
    // as numbers, because the pictures they came from are replaced.
    const vlmLoadedCards& cards = display.Cards();
    const int face = RedAt(cards.faces.Image(0)), back = RedAt(cards.backs.Image(1)),
              symbol = RedAt(cards.symbols.Image(1));
    EXPECT_TRUE(screen->Command(vlmCommandId::cardSetFirst));
    EXPECT_EQ(RedAt(cards.faces.Image(0)), face + 50);
    EXPECT_EQ(RedAt(cards.symbols.Image(1)), symbol + 50);
    EXPECT_EQ(RedAt(cards.backs.Image(1)), back) << "the backs stay";
    // Faces and symbols move to the new set together, while choice.backs keeps the old name: the
    // groups on the table may come from different files.
    EXPECT_EQ(options.player.cardset, "other.cards");
    EXPECT_EQ(options.player.symbols, "other.cards");
    EXPECT_EQ(choice.backs, "test.cards");
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSetFirst, true, true}));
    EXPECT_TRUE(Has(screen->MenuState(), {vlmCommandId::cardSetFirst + 1, true, false}));
    const clImage now = display.Surface().Clone();
    screen->Graphics().RedrawTable();
    EXPECT_TRUE(SamePixels(now, display.Surface()));

    // Only two sets are listed.
    EXPECT_FALSE(screen->Command(vlmCommandId::cardSetFirst + 5));
    EXPECT_EQ(options.player.cardset, "other.cards");
}

TEST_F(vlmGameScreenTest, ACustomSizeTicksCustomAndTheOptionsAreReadAgainOnRequest) {
    auto screen = Open();
    ASSERT_TRUE(screen);
    auto ticked = [&](std::int32_t command) {
        return Has(screen->MenuState(), {command, true, true});
    };

    screen->SetCustomSize(70, 90);
    EXPECT_EQ(display.Layout().CardSize(), (vlmCardSize{70, 90}));
    EXPECT_TRUE(ticked(vlmCommandId::cardSizeCustom));
    EXPECT_FALSE(ticked(vlmCommandId::cardSizeAutomatic));
    screen->SetCustomSize(0, 90); // ignored
    EXPECT_EQ(display.Layout().CardSize(), (vlmCardSize{70, 90}));
    screen->SetFixedVariant(0); // the test set's one variant, at its own size
    EXPECT_EQ(display.Layout().CardSize(), (vlmCardSize{kCardWidth, kCardHeight}));
    EXPECT_TRUE(ticked(vlmCommandId::cardSizeCustom));
    // Neither a custom size nor a fixed variant is stored as a size number. With both at 0, the
    // first OptionsChanged below finds no size to apply and keeps the current one.
    EXPECT_EQ(options.player.minsize, 0);
    EXPECT_EQ(options.player.maxsize, 0);

    // Options applied without a size of their own keep the chosen one; the
    // card back and the background are read again.
    options.player.cardback = 2;
    options.player.background = {vlmBackgroundMode::solid, 0x102030, "none.png"};
    screen->OptionsChanged();
    EXPECT_EQ(display.Layout().CardSize(), (vlmCardSize{kCardWidth, kCardHeight}));
    EXPECT_EQ(display.BackIndex(), 2);
    // Byte order and colour notation agree, both blue first, so 0x102030 reads back as 0x10, 0x20,
    // 0x30. The point must be one that no card covers.
    const uint8_t* corner = display.Surface().Pixel(0, 0);
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}),
              (std::array<int, 3>{0x10, 0x20, 0x30})); // 0xBBGGRR

    // Options naming a size: that size, ticked in the menu.
    options.player.minsize = options.player.maxsize = 3;
    screen->OptionsChanged();
    // Size number 3 is 90 x 120, while 2 gave 120 x 160 in the test above, so a higher number does
    // not mean a larger card.
    EXPECT_EQ(display.Layout().CardSize(), (vlmCardSize{90, 120}));
    EXPECT_TRUE(ticked(vlmCommandId::cardSizeAutomatic + 3));
    EXPECT_FALSE(ticked(vlmCommandId::cardSizeCustom));
    const clImage now = display.Surface().Clone();
    screen->Graphics().RedrawTable();
    EXPECT_TRUE(SamePixels(now, display.Surface()));
}

TEST_F(vlmGameScreenTest, WithoutTheKeyLabelPictureTheGameDoesNotOpen) {
    // SetUp has already written the picture, so it is taken away here, before Open looks for it.
    std::filesystem::remove(Path("quillon.iface"));
    clFailure failure;
    EXPECT_FALSE(Open(&failure));
    // The message has to name the file, so that the player can tell what is missing.
    EXPECT_NE(failure.message.find("quillon.iface"), std::string::npos) << failure.message;
}

} // namespace
