// Every game of the shipped game file, the extra catalogue and the test game
// files, dealt for numbers 1..50 and played by hints alone (hint, carry it
// out, repeat) with automatic play on: no card is ever lost or doubled (those
// matches take out of play aside), replaying the history gives the same
// table, and the end and score of the game can always be asked.
#include "PlayTestSupport.h"
#include "engine/vlmGameEnd.h"

#include <filesystem>
#include <set>

namespace {

std::unique_ptr<vlmGameCatalogue> FromFile(const std::string& path) {
    auto catalogue = std::make_unique<vlmGameCatalogue>();
    clFailure failure;
    if (!catalogue->Load(path, {}, &failure))
        ADD_FAILURE() << "cannot read " << path << ": " << failure.Text();
    return catalogue;
}

std::vector<std::unique_ptr<vlmGameCatalogue>> Catalogues() {
    const std::filesystem::path tests =
        std::filesystem::path(QUILLON_TEST_DATA).parent_path().parent_path();
    std::vector<std::unique_ptr<vlmGameCatalogue>> all;
    all.push_back(FromFile(std::string(QUILLON_BUILD_DATA) + "/quillon.vlmgames"));
    all.push_back(FromFile(std::string(QUILLON_BUILD_DATA) + "/extras.vlmgames"));
    all.push_back(FromFile(tests / "scenarios/data/games.xml"));
    all.push_back(FromFile(tests / "definitions/data/tenpile.xml"));
    return all;
}

// Cards on the piles and in the work pile: every card of the deck once,
// except those matches took out of play.
void ExpectEveryCardOnce(const vlmSolitaireGame& game, const std::string& where) {
    std::set<const vlmCard*> seen;
    std::int32_t count = game.Table().Work().Count();
    for (std::int32_t i = 0; i < game.Table().Work().Count(); ++i)
        seen.insert(game.Table().Work().At(i));
    for (const vlmPile* pile : game.AllPiles()) {
        count += pile->Count();
        for (std::int32_t i = 0; i < pile->Count(); ++i) seen.insert(pile->At(i));
    }
    ASSERT_EQ(static_cast<std::size_t>(count), seen.size()) << where << ": a card lies twice";
    std::int32_t removed = 0;
    for (std::int32_t i = 0; i < game.History().Position(); ++i)
        removed += game.History().At(i)->CardsRemoved();
    ASSERT_EQ(count + removed, game.TotalCards()) << where << ": cards lost";
}

TEST(HintPlay, EveryGamePlaysByHintsToAnEndThatScores) {
    for (const auto& catalogue : Catalogues()) {
        for (const vlmGameInfo& entry : catalogue->Entries()) {
            vlmGameDefinition definition;
            clFailure failure;
            ASSERT_TRUE(vlmTemplateReader::Read(entry, definition, &failure)) << entry.name;
            vlmSolitaireGame game(std::move(definition), entry.name);
            game.SetCalendarYear(2026);
            game.SetAutoPlayOption(true);
            for (std::int32_t number = 1; number <= 50; ++number) {
                const std::string where = entry.name + " #" + std::to_string(number);
                game.NewDeal(number);
                ExpectEveryCardOnce(game, where);
                for (int step = 0; step < 2000 && !vlmCheckGameEnd(game.Table()); ++step) {
                    if (!game.PlayHint()) break;
                    ExpectEveryCardOnce(game, where);
                    (void)vlmGetScore(game.Table());
                    if (HasFatalFailure()) return;
                }
                const std::string live = vlmTableState(game.Table());
                const std::int32_t score = vlmGetScore(game.Table());
                ASSERT_TRUE(game.VerifyMoves()) << where;
                ASSERT_EQ(vlmTableState(game.Table()), live) << where << ": replayed";
                EXPECT_EQ(vlmGetScore(game.Table()), score) << where;
            }
        }
    }
}

} // namespace
