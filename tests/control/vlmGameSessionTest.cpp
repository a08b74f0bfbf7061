// A game opened for a player with real statistics and settings in a
// temporary folder: climb levels dealt in order with a loss for each level
// given up, the number stored on leaving and dealt again on opening, and a
// game handed from one player to another and back.
#include "control/vlmGameSession.h"

#include "FakeTicks.h"
#include "control/vlmStatisticsDialog.h"
#include "control/vlmVictoryDialog.h"
#include "definitions/vlmGameCatalogue.h"
#include "lib/clXMLDocument.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPrompter.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using playerdatatest::Exists;
using playerdatatest::ReadText;
using playerdatatest::TempFolder;

// Four heaps of 13 cleared by moving them whole onto the reserve.
constexpr const char* kClear = R"(<VELMORA><GAME name="Clear"><LAYOUT width="5" height="5">
<STOCK/><WASTE/><RESERVE/><TABLEAU count="4"><START count="13"/><MOVE type="any"/><BUILD type="any"/></TABLEAU>
</LAYOUT><GOAL object="empty" scoring="tableau"/></GAME></VELMORA>)";

// Agrees to every question and counts them, so a test can tell whether a question was put at all.
// It picks no folder and drops messages.
class Yes final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override {
        ++asked;
        return true;
    }
    void Tell(const std::string&, const std::string&) override {}
    int asked = 0;
};

// Holds all that a session borrows, so it must outlive the sessions opened from it; the tests
// declare it first. The folder is the first member and is therefore removed last.
struct Fixture {
    TempFolder dir;
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    Yes yes;
    FakeTicks ticks;
    vlmGameCatalogue catalogue;
    std::vector<std::string> told;

    Fixture() {
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse(kClear);
        // Throws because the fatal assertions of the test library cannot be used in a constructor.
        if (!catalogue.Load(std::move(doc), nullptr)) throw std::runtime_error("catalogue");
        // Both players exist from the start so that a game can be handed to Bob without further
        // setup.
        for (const char* name : {"Ann", "Bob"}) options.CreatePlayer(name);
        options.global.player = "Ann";
        options.LoadPlayer();
    }
    vlmGameSession::Services Services() {
        // The session calls this for a player's context. Each player gets a folder of his own
        // below the temporary one, while the store and the list of messages are shared. The fixed
        // date keeps records the same from run to run.
        return {options, yes, ticks, [this](const std::string& player) {
                    return vlmPlayerContext{
                        &store, player, dir / player,
                        [] { return vlmDateTime{2026, 1, 2, 3, 4, 5}; },
                        [this](const std::string& message) { told.push_back(message); }};
                }};
    }
    std::unique_ptr<vlmGameSession> Open() {
        clFailure failure;
        auto session = vlmGameSession::Open(*catalogue.At(0), Services(), &failure);
        // Reports the reason but does not end the test, so callers still have to check the
        // pointer.
        if (!session) ADD_FAILURE() << failure.message;
        return session;
    }
};

// Moves tableau pile 0 whole onto the reserve.
void Play(vlmGameSession& session) {
    vlmSolitaireGame& game = session.Game();
    const vlmPile* from = game.PileAt(vlmPileType::tableau, 0);
    // The move names the first card of the pile, so all 13 cards go along. The target position is
    // the present size of the reserve, which puts them on its end.
    ASSERT_TRUE(session.Control().Move(vlmMove::CardMove(
        from->At(0)->serial, {vlmPileType::tableau, 0, 0},
        {vlmPileType::reserve, 0, game.PileAt(vlmPileType::reserve, 0)->Count()})));
}

// Wins the deal: every heap onto the reserve, the clock running meanwhile.
void Win(Fixture& f, vlmGameSession& session) {
    vlmSolitaireGame& game = session.Game();
    // The reserve is measured again for each move: the heaps land at 0, 13, 26 and 39. The fourth
    // move empties the tableau, which is the goal, so the game is won inside that call.
    for (int i = 0; i < 4; ++i) {
        f.ticks.Tick(5);
        const vlmPile* from = game.PileAt(vlmPileType::tableau, i);
        // A failed assertion leaves this helper and not the test that called it.
        ASSERT_TRUE(session.Control().Move(vlmMove::CardMove(
            from->At(0)->serial, {vlmPileType::tableau, i, 0},
            {vlmPileType::reserve, 0, game.PileAt(vlmPileType::reserve, 0)->Count()})));
    }
}

// The results dialog as the window runs it: one button, then what it asks.
struct ResultsDialog {
    FakeTicks ticks;
    vlmVictoryDialog::Button button;
    bool shown = false;
    bool exit = false;

    // The callback keeps a pointer to this object and a reference to the session, so both must
    // still exist when the game is won. Create it before playing the winning move.
    ResultsDialog(vlmGameSession& session, vlmVictoryDialog::Button pressed) : button(pressed) {
        session.Records().OnResults([this, &session](const vlmGameResult&) {
            // Built at the moment of the win, so it sees the climb option and the number of the
            // game just won.
            vlmVictoryDialog dialog(session.Statistics(), false,
                                    session.Control().Options().climbMode,
                                    session.Control().Number(), ticks, [] {});
            shown = true;
            dialog.Press(button);
            // The button has to be pressed first, since this acts on the session according to it
            // and tells whether the window should close.
            exit = vlmFinishVictory(dialog, session);
        });
    }
};

} // namespace

TEST(vlmGameSession, ResultsExitKeepsTheNextNumberAndAClimbsNextAsksNothing) {
    Fixture f;
    {
        auto session = f.Open();
        ASSERT_TRUE(session);
        // The largest 32 bit number has no successor, so the number after it must wrap to 1.
        session->Control().Select(2147483647);
        ResultsDialog results(*session, vlmVictoryDialog::exitGame);
        Win(f, *session);
        ASSERT_TRUE(results.shown);
        EXPECT_TRUE(results.exit);
        EXPECT_EQ(session->Statistics().Standard().Wins(), 1);
        // The four ticks of 5 made during the win are gone, as the clock already belongs to the
        // next deal.
        EXPECT_EQ(session->Control().Clock().Elapsed(), 0);
        // Closing stores the next number, which the second session then deals.
        session->Close();
    }
    auto again = f.Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Control().Number(), 1) << "the number after the won one, wrapping";
    again->Close();

    // Changed between sessions, so the next Open starts in climb mode.
    f.options.player.climbmode = true;
    f.options.player.prompt = true; // confirm before resigning
    auto climb = f.Open();
    ASSERT_TRUE(climb);
    ASSERT_EQ(climb->Control().Number(), 1);
    ResultsDialog next(*climb, vlmVictoryDialog::next);
    // The count is compared before and after, because the prompter is shared by the whole test.
    const int askedBefore = f.yes.asked;
    Win(f, *climb);
    ASSERT_TRUE(next.shown);
    EXPECT_FALSE(next.exit);
    EXPECT_EQ(f.yes.asked, askedBefore) << "the won level is not offered for resignation";
    EXPECT_EQ(climb->Control().Number(), 2);
    // Going on from a won level must not add a loss to the win, as giving up an unfinished one
    // would.
    EXPECT_EQ(climb->Statistics().Climb().Games(), 1) << "no loss after the win";
    EXPECT_TRUE(climb->Control().Options().confirmResign) << "the option comes back";
}

TEST(vlmGameSession, ClearingARunningClimbDealsLevelOneWithoutARecord) {
    Fixture f;
    f.options.player.climbmode = true;
    auto session = f.Open();
    ASSERT_TRUE(session);
    vlmSolitaireType& control = session->Control();
    // The two steps give up levels 1 and 2, which leaves losses on record for Clear to remove.
    control.Next();
    control.Next();
    ASSERT_EQ(control.Number(), 3);
    f.ticks.Tick(10);
    // A move makes level 3 a game in progress, the case in which leaving it could be counted as a
    // loss.
    Play(*session);

    vlmStatisticsDialog dialog(session->Statistics(), true, true, true);
    EXPECT_EQ(dialog.Shown(), vlmReportDialog::climbTab);
    // Clear asks first, and the prompter agrees. It does not deal anything itself; its result
    // tells the caller that the climb has to be restarted.
    ASSERT_EQ(dialog.Clear(f.yes), vlmStatisticsDialog::Cleared::restartClimb);
    vlmStatisticsDialog::RestartClimb(control);
    EXPECT_EQ(control.Number(), 1);
    EXPECT_EQ(session->Game().History().Count(), 0);
    // The losses of levels 1 and 2 went with the clearing, and the restart added none for level 3.
    EXPECT_EQ(session->Statistics().Climb().Games(), 0) << "level 3 given up is not recorded";
    // A record written by the restart would have created the log again, so its absence confirms
    // both steps.
    EXPECT_FALSE(Exists(f.dir / ("Ann/" + session->Entry().baseName + ".climb")));
}

TEST(vlmGameSession, ClimbLevelsGivenUpAreLossesAndRestartKeepsTheClock) {
    Fixture f;
    f.options.player.climbmode = true;
    auto session = f.Open();
    ASSERT_TRUE(session);
    vlmSolitaireType& control = session->Control();
    EXPECT_EQ(control.Number(), 1) << "a fresh climb starts at level 1";
    // Leaving an unfinished level records it as lost before the next is dealt.
    control.Next();
    control.Next();
    EXPECT_EQ(control.Number(), 3);
    const std::string log = ReadText(f.dir / ("Ann/" + session->Entry().baseName + ".climb"));
    // The line break in front ties the number to the start of a line, so a level such as 11 would
    // not pass for level 1.
    EXPECT_NE(log.find("\n1,L,"), std::string::npos) << log;
    EXPECT_NE(log.find("\n2,L,"), std::string::npos) << log;
    EXPECT_EQ(session->Statistics().Climb().Losses(), 2);

    f.ticks.Tick(1200);
    // Deals the same level again with the 1200 ticks still on the clock, and the two losses remain
    // the only games.
    control.Restart();
    EXPECT_EQ(control.Number(), 3);
    EXPECT_EQ(control.Clock().Elapsed(), 1200) << "a climb level keeps its time";
    EXPECT_EQ(session->Statistics().Climb().Games(), 2) << "Restart records nothing";
    EXPECT_EQ(control.Title(), "Quillon: Clear [Ann] - Climb Mode");
}

TEST(vlmGameSession, TheNumberLeftIsDealtAgainOnOpening) {
    Fixture f;
    // Without autosave the game itself is not kept, so the second session can get just the number
    // from the first.
    f.options.player.autosave = false;
    std::int32_t number = 0;
    {
        auto session = f.Open();
        ASSERT_TRUE(session);
        session->Control().Select(4711);
        number = session->Control().Number();
        EXPECT_TRUE(session->Close());
    }
    EXPECT_EQ(number, 4711);
    auto again = f.Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Control().Number(), 4711);
    // The same deal from its beginning, not a resumed game.
    EXPECT_EQ(again->Game().History().Count(), 0);
}

TEST(vlmGameSession, AGameHandedToAnotherPlayerAndBackResumesWhereItStood) {
    Fixture f;
    auto session = f.Open();
    ASSERT_TRUE(session);
    session->Control().Select(77);
    // One move makes Ann's game differ from a fresh deal, so that resuming can be told from
    // dealing number 77 again.
    Play(*session);
    ASSERT_EQ(session->Game().History().Count(), 1);

    // Stores the game for the player who leaves before the session is switched to the new one.
    // Options, statistics and title all follow Bob.
    ASSERT_TRUE(session->PlayerChanged("Bob"));
    EXPECT_TRUE(Exists(f.dir / ("Ann/" + session->Entry().baseName + ".velmora")))
        << "Ann's game is saved for her";
    EXPECT_EQ(session->Game().History().Count(), 0) << "Bob starts afresh";
    EXPECT_EQ(session->Control().Title(), "Quillon: Clear [Bob]");
    EXPECT_EQ(session->Statistics().Context().player, "Bob");

    ASSERT_TRUE(session->PlayerChanged("Ann"));
    EXPECT_EQ(session->Control().Number(), 77);
    EXPECT_EQ(session->Game().History().Count(), 1) << "Ann's move is back";
    // The 13 cards of the moved heap lie on the reserve again, so the piles are restored along
    // with the history.
    EXPECT_EQ(session->Game().PileAt(vlmPileType::reserve, 0)->Count(), 13);
}

TEST(vlmGameSession, ARefusedDefinitionOpensNothing) {
    Fixture f;
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse(R"(<VELMORA><GAME name="Huge"><LAYOUT width="5" height="5">
<TABLEAU count="500"/></LAYOUT></GAME></VELMORA>)");
    vlmGameCatalogue catalogue;
    // The catalogue accepts the entry; the 500 piles are refused later, when the game is opened.
    ASSERT_TRUE(catalogue.Load(std::move(doc), nullptr));
    clFailure failure;
    // Opened directly, as the fixture's Open would use its own catalogue and report the expected
    // refusal as a failure.
    EXPECT_EQ(vlmGameSession::Open(*catalogue.At(0), f.Services(), &failure), nullptr);
    EXPECT_FALSE(failure.message.empty());
}

TEST(vlmGameSession, ThePlayerIsToldOfAResultNotSavedAndOfADamagedLog) {
    Fixture f;
    {
        auto session = f.Open();
        ASSERT_TRUE(session);
        const std::string log = f.dir / ("Ann/" + session->Entry().baseName + ".log");
        // A folder under the name of the log keeps a file of that name from being written, and it
        // also creates Ann's folder on the way.
        std::filesystem::create_directories(log); // the log cannot be written
        Win(f, *session);
        EXPECT_EQ(session->Statistics().Standard().Wins(), 1) << "counted while the game is open";
        ASSERT_EQ(f.told.size(), 1u);
        EXPECT_NE(f.told[0].find("could not be saved"), std::string::npos) << f.told[0];
        EXPECT_NE(f.told[0].find(log), std::string::npos) << f.told[0];
        session->Close();
        // Removes the still empty folder to make room for a real file, which holds just one line
        // and is treated as damaged.
        std::filesystem::remove(log);
        playerdatatest::WriteText(log, "#velmora v1\r\n");
    }
    // Drops the message about saving, so the count below is that of the opening alone.
    f.told.clear();
    // The session is not kept and ends with this statement, so the next Open starts anew on the
    // same folder.
    ASSERT_TRUE(f.Open());
    ASSERT_EQ(f.told.size(), 1u) << "the damaged log is told on opening";
    EXPECT_NE(f.told[0].find(".log.damaged"), std::string::npos) << f.told[0];
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.told.size(), 1u) << "and only once";
}
