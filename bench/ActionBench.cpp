// Pile actions and their replay. Goals: a redeal that gathers, shuffles and
// deals 104 tableau cards under 50 us; the FORCE follow-ups after one move on
// a 10-pile table (a fill from the stock, a shift of every pile) under 20 us;
// the replay of 5000 records that mix every record kind under 25 ms.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clXMLDocument.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<vlmSolitaireGame> MakeGame(const std::string& body) {
    vlmGameCatalogue catalogue;
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse("<VELMORA><GAME name=\"B\">" + body + "</GAME></VELMORA>");
    vlmGameDefinition definition;
    if (!catalogue.Load(std::move(doc), nullptr) ||
        !vlmTemplateReader::Read(*catalogue.At(0), definition))
        throw std::runtime_error("the benchmark game cannot be read");
    auto game = std::make_unique<vlmSolitaireGame>(std::move(definition), "B");
    game->NewDeal(1);
    return game;
}

vlmMove TopMove(const vlmSolitaireGame& game, std::int32_t fromType, std::int32_t from,
                std::int32_t toType, std::int32_t to) {
    const vlmPile& a = *game.PileAt(fromType, from);
    const vlmPile& b = *game.PileAt(toType, to);
    return vlmMove::CardMove(a.Top()->serial, {fromType, from, a.TopIndex()},
                             {toType, to, b.Count()});
}

// Two decks on eight piles of thirteen, gathered, shuffled with the game's
// generator and dealt again.
void BM_RedealTableau104(benchmark::State& state) {
    auto game = MakeGame(R"(<CARDS decks="2"/><LAYOUT><SYMBOL/><TABLEAU count="8">
      <START count="13" face="one"/></TABLEAU></LAYOUT>
      <RULES><ACTION><SYMBOL action="redealtableau"/></ACTION></RULES>)");
    game->PointAt(game->PileAt(vlmPileType::symbol, 0));
    for (auto _ : state)
        if (!game->RunPileAction(vlmAction::redealTableau, false))
            state.SkipWithError("the redeal did nothing");
}
BENCHMARK(BM_RedealTableau104)->Unit(benchmark::kMicrosecond);

// One move empties a pile of a 10-pile table and the FORCE action answers
// it; the move, its follow-ups and the undo of all of them.
void ForceAfterOneMove(benchmark::State& state, const char* force) {
    auto game = MakeGame(std::string(R"(<LAYOUT><STOCK/><WASTE/><TABLEAU count="10">
      <START count="1"/><MOVE type="any"/><BUILD type="any"/></TABLEAU></LAYOUT>
      <RULES><FORCE action=")") +
                         force + R"("/></RULES>)");
    const vlmMove move = TopMove(*game, vlmPileType::tableau, 0, vlmPileType::tableau, 1);
    for (auto _ : state) {
        if (!game->PlayMove(move)) state.SkipWithError("move refused");
        if (!game->Undo()) state.SkipWithError("undo refused");
    }
}
void BM_ForceFillFromStock4(benchmark::State& state) {
    ForceAfterOneMove(state, "fillspacefromstock4");
}
BENCHMARK(BM_ForceFillFromStock4)->Unit(benchmark::kMicrosecond);
void BM_ForceShiftNinePiles(benchmark::State& state) {
    ForceAfterOneMove(state, "movetableauleft");
}
BENCHMARK(BM_ForceShiftNinePiles)->Unit(benchmark::kMicrosecond);

// 5000 records of every kind: pairs and a group taken off the tableau, then
// over and over three-card stock deals (compounds), waste cards played to
// the tableau, a card turned down and up, the waste turned back, a
// shuffling redeal.
std::unique_ptr<vlmSolitaireGame> MixedHistory(int records) {
    auto game =
        MakeGame(R"(<CARDS decks="2"/><LAYOUT><STOCK/><WASTE><BUILD type="any"/></WASTE><SYMBOL/>
      <TABLEAU count="10"><START count="5"/><MOVE type="any"/><BUILD type="any"/></TABLEAU></LAYOUT>
      <RULES><ACTION><STOCK quick="dealstocktowaste" empty="refreshstock" cards="3"/>
      <TABLEAU quick="matchrank"/><SYMBOL action="redealtableau"/></ACTION></RULES>)");
    vlmSolitaireGame& g = *game;
    auto play = [&](const vlmMove& move) {
        if (!g.PlayMove(move)) throw std::runtime_error("a benchmark record was refused");
    };
    auto tops = [&](std::int32_t i) { return g.PileAt(vlmPileType::tableau, i)->Top(); };
    for (std::int32_t i = 0; i + 1 < 10; i += 2) {
        if (tops(i)->Rank() == tops(i + 1)->Rank())
            play(vlmMove::Pair(tops(i)->serial, tops(i + 1)->serial));
        else {
            const std::int32_t group[] = {tops(i)->serial, tops(i + 1)->serial};
            play(vlmMove::Values(group, 2));
        }
    }
    const vlmPile& stock = *g.PileAt(vlmPileType::stock, 0);
    const vlmPile& waste = *g.PileAt(vlmPileType::waste, 0);
    for (std::int32_t step = 0; g.History().Count() < records; ++step) {
        if (stock.Count() == 0) {
            play(vlmMove::Redeal({vlmPileType::waste, 0, 0}, {vlmPileType::stock, 0, 0}));
            continue;
        }
        std::vector<vlmMove> deal;
        for (std::int32_t k = 0; k < 3 && k < stock.Count(); ++k)
            deal.push_back(vlmMove::CardMove(stock.At(stock.TopIndex() - k)->serial,
                                             {vlmPileType::stock, 0, stock.TopIndex() - k},
                                             {vlmPileType::waste, 0, waste.Count() + k}));
        play(vlmMove::Compound(deal));
        const std::int32_t pile = step % 10;
        if (step % 2 == 0) {
            play(TopMove(g, vlmPileType::waste, 0, vlmPileType::tableau, pile));
            const std::int32_t serial = tops(pile)->serial;
            play(vlmMove::CardState(serial, vlmCardStateOp::turnDown));
            play(vlmMove::CardState(serial, vlmCardStateOp::turnUp));
        } else if (g.PileAt(vlmPileType::tableau, pile)->Count() > 1) {
            play(TopMove(g, vlmPileType::tableau, pile, vlmPileType::waste, 0));
        }
        if (step % 25 == 24) play(vlmMove::PileAction(vlmAction::redealTableau));
    }
    return game;
}

// Verification replays every record and tests it, so a record the replay
// would skip shows as an error instead of a fast figure.
void BM_VerifyMixed5000(benchmark::State& state) {
    auto game = MixedHistory(5000);
    for (auto _ : state)
        if (!game->VerifyMoves()) state.SkipWithError("the mixed history does not replay");
    // How many records of each kind the history holds.
    std::int32_t kinds[vlmMoveKind::kLast + 1] = {};
    for (std::int32_t i = 0; i < game->History().Count(); ++i) ++kinds[game->History().At(i)->kind];
    for (std::int32_t k = vlmMoveKind::cardMove; k <= vlmMoveKind::kLast; ++k)
        state.counters["kind" + std::to_string(k)] = kinds[k];
}
BENCHMARK(BM_VerifyMixed5000)->Unit(benchmark::kMillisecond);

} // namespace
