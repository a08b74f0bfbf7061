#pragma once
// One solitaire game: its table (vlmTable), the move history and snapshot,
// and the orchestration of a player's move - carrying it out, recording it,
// the follow-up actions and automatic play. The window, quillon-cli and the
// tests all drive this same object, through the commands of vlmCommand;
// everything it has to say to the outside goes through vlmGameEvents.

#include "engine/vlmLegality.h"
#include "engine/vlmMove.h"
#include "engine/vlmMoveHistory.h"
#include "engine/vlmTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class vlmSolitaireGame {
public:
    // Takes the definition over and builds its deck. Throws vlmFailure
    // ("vlmSolitaireType::CreateDeck") when the deck cannot be made.
    explicit vlmSolitaireGame(vlmGameDefinition definition, std::string name = {});
    ~vlmSolitaireGame();
    vlmSolitaireGame(const vlmSolitaireGame&) = delete;
    vlmSolitaireGame& operator=(const vlmSolitaireGame&) = delete;

    // ------------------------------------------------------------ set-up

    const std::string& Name() const { return name_; }
    const vlmTemplateSettings& TableSettings() const { return table_.TableSettings(); }
    const vlmRulesSettings& RulesSettings() const { return table_.Rules(); }
    // The layout size in card units, from the catalogue entry; it places the
    // work pile just below the visible table.
    void SetLayoutSize(double width, double height) { table_.SetLayoutSize(width, height); }
    // Null detaches the sink.
    void SetEvents(vlmGameEvents* events) { table_.SetEvents(events); }
    void SetCalendarYear(std::int32_t year) { table_.SetCalendarYear(year); }

    // ------------------------------------------------------------ table

    vlmTable& Table() { return table_; }
    const vlmTable& Table() const { return table_; }
    const vlmDeck& Deck() const { return table_.Deck(); }
    std::int32_t TotalCards() const { return table_.TotalCards(); }
    std::span<vlmPile* const> AllPiles() const { return table_.AllPiles(); }
    std::span<vlmPile* const> PilesOf(std::int32_t type) const { return table_.PilesOf(type); }
    std::int32_t CountOf(std::int32_t type) const { return table_.CountOf(type); }
    vlmPile* PileAt(std::int32_t type, std::int32_t index) const {
        return table_.PileAt(type, index);
    }
    vlmPile* PileAt(const vlmCardLocation& location) const { return table_.PileAt(location); }
    vlmPile* PileHolding(const vlmCard* card, std::int32_t* position = nullptr) const {
        return table_.PileHolding(card, position);
    }

    // ------------------------------------------------------------ dealing

    // Deals game `number` afresh: seeds the process-wide generator, shuffles,
    // deals and updates the pile rules; history cleared, snapshot deleted,
    // the ended flag cleared.
    void NewDeal(std::int32_t number);
    std::int32_t GameNumber() const { return gameNumber_; }

    // ------------------------------------------------------------ rules of play

    // Whether a move may be made in the current position, and if not, which
    // rule refuses it. Changes nothing.
    vlmVerdict Check(const vlmMove& move) const { return vlmCheckMove(table_, move); }
    bool IsMoveLegal(const vlmMove& move) const { return Check(move).legal(); }
    // Brings the rule state of the piles up to date after any change.
    void UpdatePiles();
    // The FORCE follow-up actions after a recorded move.
    void RunForceAction();
    // One automatic move; true when one was made. `command` is set for the
    // AutoMove command, which plays every legal foundation move whatever the
    // game's AUTOPLAY type.
    bool AutoPlayStep(bool command = false);
    // Offers the card (or the run from it) at `origin` to every foundation
    // in order and plays the first legal move as an automatic move.
    bool PlayToFoundation(std::int32_t serial, const vlmCardLocation& origin);
    // Whether some top card off the foundations may go to a foundation now
    // (the AutoMove command is offered then).
    bool CanAnyCardGoToFoundation() const;
    // The AutoMove command: automatic steps until none is left; true when
    // any card moved. Nothing moves in a game whose AUTOPLAY type is none.
    bool AutoMove();
    // Kind 2: the first waste turned back onto the first stock. False when
    // the game cannot carry it out.
    bool RefreshStock(bool animate);
    // Kind 6: a recorded pile action. False when it cannot be carried out.
    bool RunPileAction(std::int32_t code, bool animate);

    // ------------------------------------------------------------ carrying out moves

    // Tests and applies a record without animation (replay and the player's
    // drags). False, with nothing changed, for an illegal record; a compound
    // stops at its first illegal part, keeping the parts before it.
    bool PerformMove(const vlmMove& move);
    // Applies a record whose legality was settled when it was found.
    void ApplyMove(const vlmMove& move);
    // Takes a record back, directly or by rebuilding the position from the
    // history (which must already stand before the record).
    void UndoMove(const vlmMove& move);

    // ------------------------------------------------------------ clicks and actions

    // The pile the player last pointed at (null: none) and the card under the
    // pointer there (-1: its top card). Actions run on it.
    void PointAt(vlmPile* pile, std::int32_t card = -1);
    vlmPile* ActionPile() const { return actionPile_; }
    std::int32_t PointedCard() const { return pointedCard_; }
    // A click on an empty pile, and on a pile holding cards (`secondary`: made
    // with the right button). True when the click did something.
    bool RunEmptyAction();
    bool RunQuickAction(bool secondary);
    // Checks and records one ACTION code on the action pile.
    bool RunAction(std::int32_t code);
    // The once-a-deal draw of a covered card (KLUDGE merci and draw).
    bool DrawCovered();
    // Carries out an action's record for the player and records it.
    void PlayAction(const vlmMove& move);
    // Whether the last click was made with the secondary button.
    bool SecondaryClick() const { return secondary_; }

    // The cards selected for matching, in the order clicked.
    const std::vector<std::int32_t>& Selection() const { return selection_; }
    bool AddToSelection(std::int32_t serial);
    void RemoveFromSelection(std::int32_t serial);
    void ClearSelection();
    // Where match14orfillspace starts looking for an empty pile next time.
    std::int32_t& FillSearchStart() { return fillSearchStart_; }
    // The previous key typed (upper case), which two-key shortcuts start with.
    std::int32_t LastKey() const { return lastKey_; }
    void SetLastKey(std::int32_t key) { lastKey_ = key; }

    // ------------------------------------------------------------ game control

    // A player's move: carried out when legal and then recorded, with its
    // follow-up actions and automatic play. A refusal says which rule.
    vlmVerdict PlayMove(const vlmMove& move);
    // Records a move the rules have just applied for the player.
    void RecordMove(const vlmMove& move);
    // Applies and records a follow-up action as part of the last record.
    void RecordFollowUp(const vlmMove& move);
    // Applies and records a move of automatic play as a record of its own.
    void RecordAutoMove(const vlmMove& move);
    // Runs automatic steps until none is left (only when the game has
    // automatic play and the option is on).
    void ContinueAutoPlay();

    bool Undo();
    bool Redo();
    void Snapshot();
    bool HasSnapshot() const { return snapshot_ != nullptr; }
    void DeleteSnapshot() { snapshot_.reset(); }
    bool UndoToSnapshot();
    // Rebuilds the position of the history's current record on a fresh deal.
    void Replay();
    // Replays the whole history testing every record; false on the first
    // missing or illegal one (the position then stands before it).
    bool VerifyMoves();
    const vlmMoveHistory& History() const { return history_; }
    vlmMoveHistory& History() { return history_; }
    const vlmMoveHistory* SnapshotHistory() const { return snapshot_.get(); }

    // The game has automatic play and the Control key is not held down.
    bool IsAutoPlayAllowed() const;
    // Where the Control key state comes from (the window's keyboard); none:
    // never held.
    void SetControlKeyQuery(std::function<bool()> query) { controlHeld_ = std::move(query); }

    // ------------------------------------------------------------ hints and targets

    // The first legal move the hint search finds (matching pairs first,
    // then moves from reserves, tableau, stocks, wastes and foundations).
    bool FindHint(vlmMove& move) const;
    // Every legal move in the order the hint search meets them, the hint
    // itself first; the rotating start indexes are left as they are.
    std::vector<vlmMove> ListHints() const;
    // The Hint command: the move found is carried out and recorded with its
    // follow-ups and automatic play; false (error sound) when there is none.
    bool PlayHint();
    // Completes a card move for the run `move` names (serial a, origin from)
    // with the first legal destination by the game's FIND type.
    bool FindTarget(vlmMove& move) const;
    // For the pile at `pile`: the longest run that has a target, and it.
    bool FindRunAndTarget(const vlmCardLocation& pile, vlmMove& move) const;
    // A run dropped inside a pile goes to its top instead, when legal there.
    bool RetargetToTop(vlmMove& move) const;
    // Whether the run from `origin` may leave its pile (true when `origin`
    // names no pile).
    bool CanMoveCarriedRun(const vlmCardLocation& origin) const;

    // ------------------------------------------------------------ end and score

    // Whether the table shows a won game; full piles are reported for their
    // completion mark while that option is on.
    bool CheckGameEnd();
    std::int32_t GetScore() const;
    void SetMarkCompletedOption(bool on) { markCompleted_ = on; }
    bool MarkCompletedOption() const { return markCompleted_; }
    bool AutoPlayOption() const { return autoPlay_; }
    void SetAutoPlayOption(bool on) { autoPlay_ = on; }
    // Set by a victory or a resignation; nothing is recorded while it is.
    bool IsEnded() const { return ended_; }
    void SetEnded(bool ended) { ended_ = ended; }
    bool IsDrawingSuspended() const { return table_.IsReplaying(); }

private:
    // Seeds the generator with the current number, shuffles and deals.
    void DealCurrent();
    // The table side of one record that is not a compound; false when
    // nothing could be carried out.
    bool Carry(const vlmMove& move, vlmMoveReason reason);
    // Tests and carries out a record part by part; the verdict of the first
    // part refused.
    vlmVerdict Perform(const vlmMove& move);
    void ReplayTo(bool verify, bool& ok);

    vlmTable table_;
    std::string name_;
    vlmMoveHistory history_;
    std::unique_ptr<vlmMoveHistory> snapshot_;
    std::int32_t gameNumber_ = 1;
    vlmPile* actionPile_ = nullptr;
    std::int32_t pointedCard_ = -1;
    bool secondary_ = false;
    // The pile a recorded pile action names, while it is carried out.
    vlmCardLocation recordedPile_;
    std::vector<std::int32_t> selection_;
    std::int32_t fillSearchStart_ = 0;
    std::int32_t lastKey_ = 0;
    bool autoPlay_ = false;
    bool ended_ = false;
    bool markCompleted_ = false;
    std::function<bool()> controlHeld_;
};
