/*
 * Carries out moves on one table and keeps the history in step with it. A player's move is tested
 * and applied first, then recorded, and only then come follow-up actions and automatic play. Undo
 * steps the history back before touching the table. A record that cannot be reverted directly is
 * undone by dealing the same game number again and replaying the history up to its position, so a
 * position must follow from the game number and the records alone.
 */
#include "engine/vlmSolitaireGame.h"

#include "engine/vlmCardMoves.h"
#include "engine/vlmDealer.h"
#include "engine/vlmPileUpdates.h"
#include "engine/vlmRandom.h"
#include "engine/vlmShuffle.h"

#include <new>

vlmSolitaireGame::vlmSolitaireGame(vlmGameDefinition definition, std::string name)
    : table_(std::move(definition)), name_(std::move(name)) {
    // The constructor body runs after every member is built, so history_ exists here although it
    // is declared after table_.
    table_.AttachHistory(&history_);
}

vlmSolitaireGame::~vlmSolitaireGame() = default;

// ------------------------------------------------------------------ dealing

void vlmSolitaireGame::NewDeal(std::int32_t number) {
    gameNumber_ = number;
    history_.Clear();
    snapshot_.reset();
    ended_ = false;
    ClearSelection();
    lastKey_ = 0;
    table_.PlaySound(vlmSound::shuffle);
    DealCurrent();
    table_.NotifyStatus();
}

void vlmSolitaireGame::DealCurrent() {
    const vlmTemplateSettings& t = table_.TableSettings();
    // The general shuffle seeds this generator again itself, but the freecell shuffle is not
    // handed it. This seed makes its state depend on the game number in that case too.
    vlmRandom::Global().Seed(gameNumber_);
    vlmShuffleDeck(table_.Deck(), vlmRandom::Global(), gameNumber_,
                   {t.deckType, t.freecellShuffle, t.swap});
    table_.Clear();
    vlmDeal(table_);
    table_.KeepGenerator(vlmRandom::Global());
    UpdatePiles();
}

void vlmSolitaireGame::UpdatePiles() {
    vlmUpdatePiles(table_);
}

// ------------------------------------------------------------------ carrying out moves

bool vlmSolitaireGame::Carry(const vlmMove& move, vlmMoveReason reason) {
    // Moves of the player, hints and automatic play are shown as they
    // happen; a replay only rebuilds the position.
    const bool animate = reason == vlmMoveReason::play;
    // Stays true for pairs, value lists and card states, whose calls report no result here.
    bool done = true;
    switch (move.kind) {
    case vlmMoveKind::cardMove:
        done = vlmCardMoves::ApplyCardMove(table_, move, reason);
        break;
    case vlmMoveKind::redeal:
        done = RefreshStock(animate);
        break;
    case vlmMoveKind::pair:
    case vlmMoveKind::valueList:
        vlmCardMoves::RemoveTopCards(table_, move);
        break;
    case vlmMoveKind::cardState:
        vlmCardMoves::ApplyCardState(table_, move);
        break;
    case vlmMoveKind::pileAction:
        // The record names the pile the action ran on.
        recordedPile_ = move.from;
        done = RunPileAction(move.b, animate);
        recordedPile_ = {};
        break;
    default:
        // Compounds end up here too; callers must split them into parts first.
        return false;
    }
    UpdatePiles();
    return done;
}

// Tests nothing and ignores the result of Carry, so it suits only records already known to be
// legal. A compound of three parts gives two card sounds, one before each part after the first.
void vlmSolitaireGame::ApplyMove(const vlmMove& move) {
    if (move.kind != vlmMoveKind::compound) {
        Carry(move, vlmMoveReason::play);
        return;
    }
    const auto& parts = move.Subs();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            table_.PlaySound(vlmSound::card);
            table_.NotifyStatus();
        }
        ApplyMove(parts[i]);
    }
}

vlmVerdict vlmSolitaireGame::Perform(const vlmMove& move) {
    if (move.kind == vlmMoveKind::compound) {
        if (move.Subs().empty()) return vlmVerdict::Refused(vlmRefusal::damaged);
        // Each part is tested on the table its predecessors left, so a later part may be legal
        // only because of an earlier one. If the second of three is refused, the first stays
        // applied and the third is not tried.
        for (const vlmMove& part : move.Subs())
            if (const vlmVerdict verdict = Perform(part); !verdict) return verdict;
        return vlmVerdict::Legal();
    }
    const vlmVerdict verdict = Check(move);
    if (!verdict) return verdict;
    // A legal record that could not be carried out still counts as refused.
    return Carry(move, vlmMoveReason::replay) ? verdict : vlmVerdict::Refused(vlmRefusal::kind);
}

bool vlmSolitaireGame::PerformMove(const vlmMove& move) {
    return Perform(move).legal();
}

void vlmSolitaireGame::UndoMove(const vlmMove& move) {
    if (!vlmCardMoves::CanUndoDirectly(table_, move) || !vlmCardMoves::UndoDirectly(table_, move)) {
        // The position before the record is rebuilt from the history, which
        // already stands before it; a direct undo stopped half-way is
        // overwritten by the rebuild too.
        Replay();
        // The rebuild has already updated the piles and sent its notifications.
        return;
    }
    UpdatePiles();
    table_.NotifyStatus();
}

// ------------------------------------------------------------------ game control

bool vlmSolitaireGame::IsAutoPlayAllowed() const {
    // An empty query is tested first, because calling an empty std::function throws.
    return table_.Rules().autoplay != vlmAutoplay::none && !(controlHeld_ && controlHeld_());
}

vlmVerdict vlmSolitaireGame::PlayMove(const vlmMove& move) {
    const vlmVerdict verdict = Perform(move);
    if (!verdict) {
        // A compound refused half-way leaves its first parts applied; the
        // history does not hold it, so rebuilding restores the position.
        if (move.kind == vlmMoveKind::compound) Replay();
        table_.PlaySound(vlmSound::error);
        return verdict;
    }
    table_.PlaySound(vlmSound::card);
    RecordMove(move);
    return verdict;
}

void vlmSolitaireGame::RecordMove(const vlmMove& move) {
    if (ended_) return;
    table_.NotifyStatus();
    // Added before the follow-ups run, since RecordFollowUp merges its move into the last record.
    history_.Add(move);
    RunForceAction();
    ContinueAutoPlay();
    table_.NotifyStatus();
}

void vlmSolitaireGame::RecordFollowUp(const vlmMove& move) {
    ApplyMove(move);
    table_.PlaySound(vlmSound::move);
    if (ended_) return;
    table_.NotifyStatus();
    history_.AddMerged(move);
}

// Does not start ContinueAutoPlay, whose loop already asks for the next step.
void vlmSolitaireGame::RecordAutoMove(const vlmMove& move) {
    table_.PlaySound(vlmSound::move);
    ApplyMove(move);
    table_.NotifyStatus();
    if (ended_) return;
    history_.Add(move);
    RunForceAction();
}

void vlmSolitaireGame::ContinueAutoPlay() {
    if (!IsAutoPlayAllowed() || !autoPlay_) return;
    // Every automatic move sends a card to a foundation, so the steps end;
    // the bound only guards against a rule that keeps reporting moves.
    const std::int32_t bound = 4 * TotalCards() + 16;
    // For 52 cards the bound is 4 * 52 + 16 = 224 steps.
    for (std::int32_t i = 0; i < bound && AutoPlayStep(); ++i) {
    }
}

bool vlmSolitaireGame::Undo() {
    const vlmMove* step = history_.StepBack();
    if (!step) return false;
    const vlmMove record = *step;
    ClearSelection();
    vlmEmpty(table_.Carried());
    UndoMove(record);
    table_.PlaySound(vlmSound::undo);
    table_.NotifyStatus();
    return true;
}

bool vlmSolitaireGame::Redo() {
    const vlmMove* step = history_.StepForward();
    if (!step) return false;
    const vlmMove record = *step;
    ClearSelection();
    table_.PlaySound(vlmSound::move);
    // StepForward has already moved the history on, so the record is applied without being added
    // again.
    ApplyMove(record);
    table_.NotifyStatus();
    return true;
}

void vlmSolitaireGame::Snapshot() {
    try {
        if (!snapshot_) snapshot_ = std::make_unique<vlmMoveHistory>();
        snapshot_->CopyFrom(history_);
    } catch (const std::bad_alloc&) {
        // Running out of memory leaves no snapshot instead of a partly copied one.
        snapshot_.reset();
    }
    table_.NotifyStatus();
}

bool vlmSolitaireGame::UndoToSnapshot() {
    if (!snapshot_) return false;
    // Must precede the replay, which takes its target from the history's position. The snapshot
    // itself is kept and can be returned to again.
    history_.CopyFrom(*snapshot_);
    Replay();
    table_.NotifyStatus();
    return true;
}

// With the history at 5 and the third record refused, verifying steps back from 3 to 2 and stops
// there; without verifying, that record is passed over and the replay runs on to 5. A missing
// record stops both.
void vlmSolitaireGame::ReplayTo(bool verify, bool& ok) {
    ok = true;
    // The selected cards may no longer lie where they were.
    ClearSelection();
    {
        // Lives only in this block, so drawing is no longer suspended when the notifications below
        // go out.
        vlmSuspendDrawing quiet(table_);
        DealCurrent();
        const std::int32_t target = history_.Position();
        history_.SetPosition(0);
        while (history_.Position() < target) {
            const vlmMove* step = history_.StepForward();
            if (!step) {
                ok = false;
                break;
            }
            const vlmMove record = *step;
            if (!PerformMove(record) && verify) {
                // The history now stands before the refused record.
                history_.SetPosition(history_.Position() - 1);
                ok = false;
                break;
            }
        }
    }
    UpdatePiles();
    table_.NotifyTable();
    table_.NotifyStatus();
}

void vlmSolitaireGame::Replay() {
    bool ok = true;
    ReplayTo(false, ok);
}

// Leaves the table on the rebuilt position, so it is not a read-only test.
bool vlmSolitaireGame::VerifyMoves() {
    bool ok = true;
    ReplayTo(true, ok);
    return ok;
}
