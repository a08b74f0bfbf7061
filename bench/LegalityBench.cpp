// Move legality and pile updates at the rate hint search and automatic play
// ask for them.
//
// - LegalityScan: every face-up card of every pile as the start of a run,
//   against every pile as the destination, on a two-deck game with all 104
//   cards dealt (goal: under 0.5 ms per scan).
// - UpdatePilesFreeCell: UpdatePiles of the freecell type on a dealt
//   FreeCell table (goal: under 2 us).
#include "engine/vlmSolitaireGame.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Ten tableau piles holding both decks, the bottom four cards of each face
// down, eight empty foundations and four cells.
vlmGameDefinition TwoDeckGame() {
    vlmGameDefinition d;
    d.table.deckCount = 2;
    for (int i = 0; i < 4; ++i) d.piles.Add(vlmPileType::reserve)->Initialize(1);
    for (int i = 0; i < 8; ++i) d.piles.Add(vlmPileType::foundation);
    for (int i = 0; i < 10; ++i) {
        vlmPile* p = d.piles.Add(vlmPileType::tableau);
        p->buildPattern = p->movePattern = vlmPattern::alternating;
        p->startFace = vlmFacePattern::one + 3;
    }
    return d;
}

vlmGameDefinition FreeCellGame() {
    vlmGameDefinition d;
    d.table.freecellShuffle = true;
    d.rules.update = vlmUpdate::freecell;
    for (int i = 0; i < 4; ++i) d.piles.Add(vlmPileType::reserve)->Initialize(1);
    for (int i = 0; i < 4; ++i) d.piles.Add(vlmPileType::foundation);
    for (int i = 0; i < 8; ++i) {
        vlmPile* p = d.piles.Add(vlmPileType::tableau);
        p->buildPattern = p->movePattern = vlmPattern::alternating;
    }
    return d;
}

// The moves of a full scan of the table as it stands.
std::vector<vlmMove> ScanMoves(const vlmSolitaireGame& game) {
    std::vector<vlmMove> moves;
    for (const vlmPile* from : game.AllPiles()) {
        vlmCardLocation origin;
        std::int32_t top = 0;
        from->GetLocation(origin, top);
        for (std::int32_t i = 0; i < from->Count(); ++i) {
            if (from->At(i)->faceDown) continue;
            origin.cardIndex = i;
            for (const vlmPile* to : game.AllPiles()) {
                vlmCardLocation destination;
                to->GetLocation(destination, top);
                destination.cardIndex = to->Count();
                moves.push_back(vlmMove::CardMove(from->At(i)->serial, origin, destination));
            }
        }
    }
    return moves;
}

void LegalityScan(benchmark::State& state) {
    vlmSolitaireGame game(TwoDeckGame());
    game.NewDeal(static_cast<std::int32_t>(state.range(0)));
    // The scan forms each record as the hint search does, inside the loop.
    std::int64_t checks = 0;
    std::int64_t legal = 0;
    for (auto _ : state) {
        for (const vlmPile* from : game.AllPiles()) {
            vlmCardLocation origin;
            std::int32_t top = 0;
            from->GetLocation(origin, top);
            for (std::int32_t i = 0; i < from->Count(); ++i) {
                const vlmCard* card = from->At(i);
                if (card->faceDown) continue;
                origin.cardIndex = i;
                for (const vlmPile* to : game.AllPiles()) {
                    vlmCardLocation destination;
                    to->GetLocation(destination, top);
                    destination.cardIndex = to->Count();
                    legal += game.IsMoveLegal(vlmMove::CardMove(card->serial, origin, destination));
                    ++checks;
                }
            }
        }
    }
    benchmark::DoNotOptimize(legal);
    state.counters["checks/scan"] =
        static_cast<double>(checks) / static_cast<double>(state.iterations());
    state.counters["legal/scan"] =
        static_cast<double>(legal) / static_cast<double>(state.iterations());
}
BENCHMARK(LegalityScan)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same checks on records made once, to show the cost of the rules alone.
void LegalityScanPrepared(benchmark::State& state) {
    vlmSolitaireGame game(TwoDeckGame());
    game.NewDeal(1);
    const std::vector<vlmMove> moves = ScanMoves(game);
    for (auto _ : state) {
        std::int64_t legal = 0;
        for (const vlmMove& move : moves) legal += game.IsMoveLegal(move);
        benchmark::DoNotOptimize(legal);
    }
    state.counters["checks/scan"] = static_cast<double>(moves.size());
}
BENCHMARK(LegalityScanPrepared)->Unit(benchmark::kMicrosecond);

void UpdatePilesFreeCell(benchmark::State& state) {
    vlmSolitaireGame game(FreeCellGame());
    game.NewDeal(1);
    for (auto _ : state) {
        game.UpdatePiles();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UpdatePilesFreeCell)->Unit(benchmark::kNanosecond);

} // namespace
