#include "playerdata/vlmOpenSavedGame.h"

#include "engine/vlmActions.h"
#include "engine/vlmGameNumber.h"
#include "engine/vlmSolitaireGame.h"
#include "playerdata/vlmSavedGame.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <system_error>
#include <vector>

namespace {

// Carries out `m` on the table, first giving each of its pile actions that
// names no pile the pile whose click runs that action as the table stands;
// `ambiguous` counts those more than one pile could have run.
bool PerformRecovering(vlmSolitaireGame& game, vlmMove& m, int& ambiguous) {
    if (m.kind == vlmMoveKind::compound) {
        std::vector<vlmMove> parts = m.Subs();
        bool ok = true;
        for (vlmMove& part : parts)
            if (!(ok = PerformRecovering(game, part, ambiguous))) break;
        if (ok) m = vlmMove::Compound(parts);
        return ok;
    }
    if (m.kind == vlmMoveKind::pileAction && m.from.pileType == 0) {
        const vlmPile* found = nullptr;
        int candidates = 0;
        for (const vlmPile* pile : game.AllPiles())
            if (vlmActions::ClickActionOf(game.Table(), *pile) == m.b) {
                found = pile;
                ++candidates;
            }
        if (candidates == 1) m.from = {found->PileType(), found->typeIndex, 0};
        if (candidates > 1) ++ambiguous;
    }
    return game.PerformMove(m);
}

// The piles of the pile actions of `moves` (a history or a snapshot of
// game `number`), recovered by replaying them; false when a pile cannot be
// told. Records past one that does not replay are left as they are: the
// verification refuses them or they lie in the redo list.
bool RecoverPiles(vlmSolitaireGame& game, std::int32_t number, vlmMoveHistory& moves) {
    game.NewDeal(number);
    std::vector<vlmMove> records;
    for (std::int32_t i = 0; i < moves.Count(); ++i) records.push_back(*moves.At(i));
    int ambiguous = 0;
    for (vlmMove& m : records)
        if (!PerformRecovering(game, m, ambiguous)) break;
    const std::int32_t position = moves.Position();
    moves.Clear();
    for (const vlmMove& m : records) moves.Add(m);
    moves.SetPosition(position);
    return ambiguous == 0;
}

std::uint64_t Mix(std::uint64_t hash, std::int64_t value) {
    // FNV-1a over the value's eight bytes.
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

std::uint64_t vlmTableCheck(const vlmSolitaireGame& game) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const vlmPile* pile : game.AllPiles()) {
        hash = Mix(hash, pile->PileType());
        hash = Mix(hash, pile->typeIndex);
        hash = Mix(hash, pile->Count());
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            hash = Mix(hash, pile->At(i)->serial * 2 + (pile->At(i)->faceDown ? 1 : 0));
        hash = Mix(hash, pile->redealsUsed);
    }
    return hash;
}

vlmSavedGame vlmSavedGameOf(vlmSolitaireGame& game, std::int32_t elapsed) {
    vlmSavedGame saved;
    saved.name = game.Name();
    saved.number = game.GameNumber();
    saved.elapsed = elapsed;
    saved.history = &game.History();
    saved.snapshotToWrite = game.SnapshotHistory();
    // A finished game keeps its last table but no longer its moves: the
    // file replays to the deal, and no check would hold.
    if (!game.IsEnded()) saved.tableCheck = vlmTableCheck(game);
    return saved;
}

vlmOpenOutcome vlmOpenSavedGame(vlmSolitaireGame& game, const std::string& path) {
    vlmOpenOutcome outcome;
    vlmMoveHistory moves;
    vlmSavedGame saved;
    saved.history = &moves;
    const auto name = vlmReadSavedGameName(path);
    if (!name) {
        vlmReadSavedGame(saved, path);
        outcome.problem = saved.problem.empty() ? "is not a saved game" : saved.problem;
        return outcome;
    }
    outcome.gameName = *name;
    if (!vlmReadSavedGame(saved, path)) {
        outcome.kind = vlmOpenOutcome::damaged;
        outcome.problem = saved.problem;
        game.NewDeal(game.GameNumber());
        return outcome;
    }
    if (!vlmGameNumber::IsValid(saved.number)) {
        // No deal is numbered so; dealing it anyway gives no table the
        // file could have been saved from.
        outcome.kind = vlmOpenOutcome::damaged;
        outcome.problem = "is damaged: " + std::to_string(saved.number) + " is not a game number";
        game.NewDeal(game.GameNumber());
        return outcome;
    }
    outcome.number = saved.number;
    outcome.elapsed = saved.elapsed;
    if (::strcasecmp(saved.name.c_str(), game.Name().c_str()) != 0) {
        outcome.kind = vlmOpenOutcome::otherGame;
        return outcome;
    }
    const auto refuse = [&](const std::string& problem) {
        game.NewDeal(saved.number);
        outcome.kind = vlmOpenOutcome::refused;
        outcome.problem = problem;
        return outcome;
    };
    if (!saved.pilesKnown &&
        ((saved.snapshot && !RecoverPiles(game, saved.number, *saved.snapshot)) ||
         !RecoverPiles(game, saved.number, moves)))
        return refuse("does not say which pile an action of game " + std::to_string(saved.number) +
                      " ran on, and several piles could have");
    // A new deal drops the old snapshot; the game makes a snapshot only from
    // its own history, so the stored one passes through it.
    game.NewDeal(saved.number);
    if (saved.snapshot) {
        game.History().CopyFrom(*saved.snapshot);
        game.Snapshot();
    }
    game.History().CopyFrom(moves);
    if (!game.VerifyMoves())
        return refuse("holds moves that do not replay on game " + std::to_string(saved.number));
    if (saved.tableCheck && *saved.tableCheck != vlmTableCheck(game))
        return refuse("replays game " + std::to_string(saved.number) +
                      " to another table than the one it was saved with");
    outcome.kind = vlmOpenOutcome::opened;
    return outcome;
}

bool vlmDeleteAutoSave(const std::string& folder, const std::string& baseName, bool climbMode) {
    if (folder.empty() || baseName.empty() || baseName.find('/') != std::string::npos) return false;
    const std::string path = folder + "/" + vlmAutoSaveName(baseName, climbMode);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}
