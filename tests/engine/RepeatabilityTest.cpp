// A game number and a definition fix the table. Dealing a number after any
// other gives the table a fresh deal of it gives; replaying the recorded
// moves ends where live play ended; asking whether a move is legal changes
// nothing; random play by clicks and moves keeps every card and replays
// exactly. Checked over the shipped, extra and test game files and a
// definition for every DEAL method, UPDATE, LEGALITY, FORCE and KLUDGE code.
#include "PlayTestSupport.h"
#include "definitions/vlmKeywords.h"
#include "engine/vlmCommand.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

using namespace quillon::test;

struct Source {
    std::string name; // for messages
    std::unique_ptr<vlmGameCatalogue> catalogue;
    bool customOnly = false; // only the games of the custom file
};

std::unique_ptr<vlmGameCatalogue> FromFile(const std::string& path,
                                           const std::string& custom = {}) {
    auto catalogue = std::make_unique<vlmGameCatalogue>();
    clFailure failure;
    if (!catalogue->Load(path, custom, &failure))
        ADD_FAILURE() << "cannot read " << path << ": " << failure.Text();
    return catalogue;
}

// One GAME per keyword of a table, each on the same general layout with the
// keyword put in by `element`.
std::unique_ptr<vlmGameCatalogue>
PerKeyword(std::span<const vlmKeyword> words,
           const std::function<std::string(std::string_view)>& element,
           std::string_view foundations) {
    std::string xml = "<VELMORA>";
    for (const vlmKeyword& k : words) {
        xml += "<GAME name=\"" + std::string(k.word) + "\">" + element(k.word) +
               "<LAYOUT width=\"9\" height=\"4\"><STOCK/><WASTE/>" + std::string(foundations) +
               "<RESERVE count=\"2\"><START count=\"1\"/></RESERVE><TABLEAU count=\"7\"><START "
               "type=\"increasing\" "
               "face=\"top\"/><MOVE type=\"downalternating\"/><BUILD "
               "type=\"downalternating\"/></TABLEAU></LAYOUT>"
               "</GAME>";
    }
    xml += "</VELMORA>";
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse(xml);
    auto catalogue = std::make_unique<vlmGameCatalogue>();
    EXPECT_TRUE(catalogue->Load(std::move(doc), nullptr));
    return catalogue;
}

std::vector<Source> AllSources() {
    constexpr std::string_view kFoundations = "<FOUNDATION count=\"4\"/>";
    // Bases given by the deal: what the issue with stale bases was about.
    constexpr std::string_view kDealtBases =
        "<FOUNDATION count=\"4\"><PILE base=\"none\"/><START count=\"1\"/></FOUNDATION>";
    constexpr std::string_view kOpenBases =
        "<FOUNDATION count=\"4\"><PILE base=\"none\"/></FOUNDATION>";
    auto rules = [](std::string_view element, std::string_view attribute) {
        return [=](std::string_view word) {
            return "<RULES><" + std::string(element) + " " + std::string(attribute) + "=\"" +
                   std::string(word) + "\"/></RULES>";
        };
    };
    auto deal = [](std::string_view word) {
        return "<DEAL method=\"" + std::string(word) + "\"/>";
    };
    std::vector<Source> sources;
    const std::string data = QUILLON_BUILD_DATA;
    sources.push_back({"shipped", FromFile(data + "/quillon.vlmgames")});
    // A game file yields at most twelve games; the extra catalogue is read
    // the way players use it, as the custom file (after the shipped games).
    sources.push_back(
        {"extras", FromFile(data + "/quillon.vlmgames", data + "/extras.vlmgames"), true});
    const std::filesystem::path tests =
        std::filesystem::path(QUILLON_TEST_DATA).parent_path().parent_path();
    sources.push_back({"scenarios", FromFile(tests / "scenarios/data/games.xml")});
    sources.push_back({"tenpile", FromFile(tests / "definitions/data/tenpile.xml")});
    sources.push_back({"deal methods", PerKeyword(vlmKeywords::kDealMethods, deal, kFoundations)});
    sources.push_back(
        {"deal methods, dealt bases", PerKeyword(vlmKeywords::kDealMethods, deal, kDealtBases)});
    sources.push_back(
        {"deal methods, open bases", PerKeyword(vlmKeywords::kDealMethods, deal, kOpenBases)});
    sources.push_back(
        {"updates", PerKeyword(vlmKeywords::kUpdateTypes, rules("UPDATE", "type"), kDealtBases)});
    sources.push_back({"legality", PerKeyword(vlmKeywords::kLegalityTypes,
                                              rules("LEGALITY", "type"), kFoundations)});
    sources.push_back(
        {"force", PerKeyword(vlmKeywords::kForceActions, rules("FORCE", "action"), kFoundations)});
    sources.push_back(
        {"kludge", PerKeyword(vlmKeywords::kKludgeTypes, rules("KLUDGE", "type"), kFoundations)});
    return sources;
}

std::unique_ptr<vlmSolitaireGame> Open(const vlmGameInfo& entry) {
    vlmGameDefinition definition;
    clFailure failure;
    if (!vlmTemplateReader::Read(entry, definition, &failure)) {
        ADD_FAILURE() << entry.name << ": " << failure.message;
        return nullptr;
    }
    auto game = std::make_unique<vlmSolitaireGame>(std::move(definition), entry.name);
    game->SetLayoutSize(entry.layoutWidth, entry.layoutHeight);
    game->SetCalendarYear(2026);
    return game;
}

// Every card move from any card of any pile to the top of any other pile.
std::vector<vlmMove> CardMoves(const vlmSolitaireGame& game) {
    std::vector<vlmMove> moves;
    for (const vlmPile* from : game.AllPiles())
        for (std::int32_t i = 0; i < from->Count(); ++i)
            for (const vlmPile* to : game.AllPiles()) {
                if (to == from) continue;
                moves.push_back(vlmMove::CardMove(from->At(i)->serial,
                                                  {from->PileType(), from->typeIndex, i},
                                                  {to->PileType(), to->typeIndex, to->Count()}));
            }
    return moves;
}

// The other kinds of record a question may be asked about.
std::vector<vlmMove> OtherMoves(const vlmSolitaireGame& game) {
    std::vector<vlmMove> moves;
    if (game.PileAt(vlmPileType::stock, 0))
        moves.push_back(vlmMove::Redeal({vlmPileType::waste, 0, 0}, {vlmPileType::stock, 0, 0}));
    moves.push_back(vlmMove::PileAction(vlmAction::none + 1));
    if (game.TotalCards() > 1) {
        moves.push_back(vlmMove::Pair(0, 1));
        moves.push_back(vlmMove::CardState(0, vlmCardStateOp::turnUp));
        moves.push_back(vlmMove::CardState(1, vlmCardStateOp::toBottom));
    }
    return moves;
}

// A small generator of our own, so the walk does not depend on the one the
// deal seeds.
struct Walk {
    std::uint64_t state;
    std::size_t Next(std::size_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33) % n);
    }
};

void ExpectQuestionsChangeNothing(vlmSolitaireGame& game, Walk& walk, const std::string& where) {
    std::vector<vlmMove> moves = CardMoves(game);
    for (const vlmMove& other : OtherMoves(game)) moves.push_back(other);
    const std::string before = vlmTableState(game.Table());
    for (int k = 0; k < 24 && !moves.empty(); ++k) {
        const vlmMove& move = moves[walk.Next(moves.size())];
        (void)game.Check(move);
        const std::string after = vlmTableState(game.Table());
        ASSERT_EQ(after, before) << where << ": the question changed the table";
    }
}

// Plays legal moves chosen by the walk, with an undo now and then.
void PlayAWhile(vlmSolitaireGame& game, Walk& walk, const std::string& where, bool askQuestions) {
    for (int step = 0; step < 30; ++step) {
        if (askQuestions && step % 3 == 0) ExpectQuestionsChangeNothing(game, walk, where);
        if (step % 7 == 6 && game.History().Position() > 0) {
            ASSERT_TRUE(game.Undo());
            continue;
        }
        if (step % 5 == 4 && game.PlayHint()) continue;
        std::vector<vlmMove> legal;
        for (const vlmMove& move : CardMoves(game))
            if (game.IsMoveLegal(move)) legal.push_back(move);
        if (legal.empty()) return;
        const vlmMove& m = legal[walk.Next(legal.size())];
        ASSERT_TRUE(game.PlayMove(m))
            << where << ": a move found legal could not be made (" << vlmMoveText(m) << ")";
    }
}

void ForEachGame(const std::function<void(const vlmGameInfo&, const std::string&)>& check) {
    for (const Source& source : AllSources())
        for (const vlmGameInfo& entry : source.catalogue->Entries())
            if (!source.customOnly || entry.custom) check(entry, source.name + " / " + entry.name);
}

TEST(Repeatability, ADealAfterAnotherIsTheFreshDeal) {
    ForEachGame([](const vlmGameInfo& entry, const std::string& where) {
        for (auto [a, b] : {std::pair{1, 2}, std::pair{117, 5}, std::pair{2, 1}}) {
            auto fresh = Open(entry);
            auto reused = Open(entry);
            ASSERT_TRUE(fresh && reused);
            fresh->NewDeal(b);
            reused->NewDeal(a);
            Walk walk{static_cast<std::uint64_t>(a)};
            PlayAWhile(*reused, walk, where, false);
            reused->NewDeal(b);
            EXPECT_EQ(vlmTableState(reused->Table()), vlmTableState(fresh->Table()))
                << where << ": deal " << b << " after deal " << a;
        }
    });
}

TEST(Repeatability, AReplayEndsWhereLivePlayEnded) {
    ForEachGame([](const vlmGameInfo& entry, const std::string& where) {
        auto game = Open(entry);
        ASSERT_TRUE(game);
        game->SetAutoPlayOption(true);
        game->NewDeal(7);
        Walk walk{std::hash<std::string>{}(where)};
        PlayAWhile(*game, walk, where, true);
        const std::string live = vlmTableState(game->Table());
        const std::int32_t position = game->History().Position();
        EXPECT_TRUE(game->VerifyMoves()) << where;
        EXPECT_EQ(game->History().Position(), position) << where;
        EXPECT_EQ(vlmTableState(game->Table()), live) << where << ": replayed";
    });
}

// Every card lies in one pile at most, and those in none are the ones the
// history removed (or, where the Aces leave the grid, Aces).
void ExpectCardsKept(vlmSolitaireGame& game, const std::string& where) {
    const int onTable = CardsOnTable(game);
    const std::int32_t update = game.RulesSettings().update;
    if (update == vlmUpdate::gaps || update == vlmUpdate::freeParking) {
        std::vector<bool> seen(static_cast<std::size_t>(game.TotalCards()));
        for (const vlmPile* pile : game.AllPiles())
            for (std::int32_t i = 0; i < pile->Count(); ++i)
                seen[static_cast<std::size_t>(pile->At(i)->serial)] = true;
        for (std::int32_t serial = 0; serial < game.TotalCards(); ++serial) {
            const vlmCard& card = *game.Deck().CardAt(serial);
            if (!seen[static_cast<std::size_t>(serial)]) {
                EXPECT_EQ(card.Rank(), vlmRank::ace)
                    << where << ": " << vlmCardName(card) << " vanished";
            }
        }
        return;
    }
    std::int32_t removed = 0;
    for (std::int32_t i = 0; i < game.History().Position(); ++i)
        removed += game.History().At(i)->CardsRemoved();
    EXPECT_EQ(onTable + removed, game.TableSettings().cardCount) << where << ": cards lost or made";
}

// One player's step chosen by the walk: a legal move, a click, a right
// click, a double click on some card, undo, redo, a hint or AutoMove.
std::string RandomStep(vlmSolitaireGame& game, Walk& walk) {
    const auto piles = game.AllPiles();
    const vlmPile* pile = piles.empty() ? nullptr : piles[walk.Next(piles.size())];
    vlmCommand command;
    const std::size_t roll = walk.Next(100);
    if (pile && roll < 45) {
        command.kind = roll < 25   ? vlmCommand::Kind::click
                       : roll < 35 ? vlmCommand::Kind::rclick
                                   : vlmCommand::Kind::dclick;
        command.fromType = pile->PileType();
        command.fromIndex = pile->typeIndex;
        if (command.kind == vlmCommand::Kind::dclick) {
            if (pile->Count() == 0) return "";
            command.card =
                static_cast<std::int32_t>(walk.Next(static_cast<std::size_t>(pile->Count())));
        }
    } else if (roll < 52) {
        command.kind = vlmCommand::Kind::undo;
    } else if (roll < 56) {
        command.kind = vlmCommand::Kind::redo;
    } else if (roll < 61) {
        command.kind = vlmCommand::Kind::hint;
    } else if (roll < 63) {
        command.kind = vlmCommand::Kind::automove;
    } else {
        std::vector<vlmMove> legal;
        for (const vlmMove& move : CardMoves(game))
            if (game.IsMoveLegal(move)) legal.push_back(move);
        if (legal.empty()) return "";
        const vlmMove& move = legal[walk.Next(legal.size())];
        command.fromType = move.from.pileType;
        command.fromIndex = move.from.pileIndex;
        command.card = move.from.cardIndex;
        command.toType = move.to.pileType;
        command.toIndex = move.to.pileIndex;
    }
    const std::string before = vlmTableState(game.Table());
    const vlmCommandResult result = vlmRunCommand(game, command);
    static constexpr const char* kNames[] = {"move",     "undo",    "redo",    "snapshot",
                                             "backsnap", "restart", "click",   "rclick",
                                             "dclick",   "hint",    "automove"};
    std::string text = kNames[static_cast<int>(command.kind)];
    const std::string pileName =
        std::string(1, vlmPileLetter(command.fromType)) + std::to_string(command.fromIndex);
    if (command.kind == vlmCommand::Kind::move)
        text = pileName + ":" + std::to_string(command.card) + ">" +
               std::string(1, vlmPileLetter(command.toType)) + std::to_string(command.toIndex);
    else if (command.kind == vlmCommand::Kind::dclick)
        text += " " + pileName + ":" + std::to_string(command.card);
    else if (command.kind == vlmCommand::Kind::click || command.kind == vlmCommand::Kind::rclick)
        text += " " + pileName;
    if (!result) text += "(refused)";
    if (!result) {
        EXPECT_EQ(vlmTableState(game.Table()), before)
            << text << " was refused (" << result.reason << ") but changed the table";
    }
    return text;
}

// The lines of two table states that differ, for a readable failure.
std::string Differences(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string out;
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);)
        if (x != y) out += "\n  got:  " + x + "\n  want: " + y;
    return out;
}

int FailedParts() {
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failed += result.GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// Random play through the commands, then every record undone and redone and
// the whole history replayed: each ends on the table live play reached.
TEST(Repeatability, RandomPlayKeepsTheCardsAndReplaysExactly) {
    ForEachGame([](const vlmGameInfo& entry, const std::string& where) {
        auto game = Open(entry);
        ASSERT_TRUE(game);
        game->SetAutoPlayOption(true);
        // One failure a game is enough to read; the other games go on.
        const int before = FailedParts();
        const auto failed = [before] { return FailedParts() > before; };
        for (std::int32_t number : {3, 40}) {
            game->NewDeal(number);
            Walk walk{std::hash<std::string>{}(where) + static_cast<std::uint64_t>(number)};
            std::string steps;
            for (int step = 0; step < 80; ++step) {
                steps += RandomStep(*game, walk) + "; ";
                ExpectCardsKept(*game, where + " after " + steps);
                if (failed()) return;
            }
            const std::string live = vlmTableState(game->Table());
            const std::int32_t position = game->History().Position();
            for (std::int32_t i = 0; i < position; ++i) ASSERT_TRUE(game->Undo()) << where;
            for (std::int32_t i = 0; i < position; ++i) ASSERT_TRUE(game->Redo()) << where;
            const std::string redone = vlmTableState(game->Table());
            EXPECT_TRUE(redone == live) << where << " #" << number << ": undo and redo after "
                                        << steps << Differences(redone, live);
            EXPECT_TRUE(game->VerifyMoves()) << where << " #" << number;
            const std::string replayed = vlmTableState(game->Table());
            EXPECT_TRUE(replayed == live) << where << " #" << number << ": the replay after "
                                          << steps << Differences(replayed, live);
            if (failed()) return;
        }
    });
}

// The reproducer of the stale terminus: a foundation's terminus came from
// the base it was dealt and outlived the deal.
TEST(Repeatability, RestartDealsTheSameTableAsTheFirstDeal) {
    PlayGame game("<DEAL method=\"autofill\"/><LAYOUT><FOUNDATION count=\"4\"><PILE base=\"none\"/>"
                  "<START count=\"1\"/></FOUNDATION><TABLEAU/></LAYOUT>",
                  117);
    ASSERT_TRUE(game);
    const std::string first = vlmTableState(game->Table());
    game->NewDeal(117);
    EXPECT_EQ(vlmTableState(game->Table()), first);
    EXPECT_EQ(vlmPileLine(F(*game, 3)), "F3: KC");
}

} // namespace
