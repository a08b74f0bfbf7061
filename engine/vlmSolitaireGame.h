#pragma once
// One solitaire game: the deck, the piles of its definition, the carried
// group, the move history and snapshot. It deals numbered games, carries out
// and undoes move records, and records a player's moves the way the window
// will. The window, quillon-cli and the tests all drive this same object;
// everything it has to say to the outside goes through vlmGameEvents.
//
// The rules of play live in files of their own: legality (vlmLegality.cpp),
// pile updates (vlmPileUpdates.cpp), follow-up actions, automatic play and
// the stock and pile actions.

#include "engine/vlmCardLocation.h"
#include "engine/vlmDeck.h"
#include "engine/vlmGameEvents.h"
#include "engine/vlmGameSettings.h"
#include "engine/vlmMove.h"
#include "engine/vlmMoveHistory.h"
#include "engine/vlmPile.h"
#include "engine/vlmPileTable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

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
    const vlmTemplateSettings& TableSettings() const { return definition_.table; }
    const vlmRulesSettings& RulesSettings() const { return definition_.rules; }
    // The pile updates rewrite the STOCK and WASTE actions during play.
    vlmRulesSettings& RulesSettings() { return definition_.rules; }
    // The layout size in card units, from the catalogue entry; it places the
    // work pile just below the visible table.
    void SetLayoutSize(double width, double height);
    // Null detaches the sink.
    void SetEvents(vlmGameEvents* events);
    vlmGameEvents& Events() { return *events_; }

    // ------------------------------------------------------------ table

    vlmDeck& Deck() { return deck_; }
    const vlmDeck& Deck() const { return deck_; }
    // Cards of the game's decks, those taken out of play included.
    std::int32_t TotalCards() const { return deck_.Count(); }
    std::span<vlmPile* const> AllPiles() const { return definition_.piles.All(); }
    std::span<vlmPile* const> PilesOf(std::int32_t type) const { return definition_.piles.OfType(type); }
    std::int32_t CountOf(std::int32_t type) const { return definition_.piles.CountOf(type); }
    // Pile `index` of `type`, or null.
    vlmPile* PileAt(std::int32_t type, std::int32_t index) const;
    vlmPile* PileAt(const vlmCardLocation& location) const;
    // The pile a card lies in and its position there; null when in none.
    vlmPile* PileHolding(const vlmCard* card, std::int32_t* position = nullptr) const;
    vlmCard* CardBySerial(std::int32_t serial) { return deck_.CardAt(serial); }
    vlmPile& WorkPile() { return work_; }
    vlmGroup& Carried() { return carried_; }
    vlmGroup& Scratch() { return scratch_; }
    // The deal's count of the one special move the "merci" and "draw"
    // kludges allow; zeroed by every deal.
    std::int32_t kludgeCount = 0;

    // ------------------------------------------------------------ dealing

    // Deals game `number` afresh: seeds the process-wide generator, shuffles,
    // deals and updates the pile rules; history cleared, snapshot deleted,
    // the ended flag cleared.
    void NewDeal(std::int32_t number);
    std::int32_t GameNumber() const { return gameNumber_; }
    // The two steps of a deal, with the generator already seeded.
    void Shuffle();
    void Deal();
    // The "annodomini" deal reads the local calendar year; 0 restores that.
    void SetCalendarYear(std::int32_t year) { calendarYear_ = year; }
    std::int32_t CalendarYear() const;

    // ------------------------------------------------------------ rules of play

    // Whether a move may be made in the current position (vlmLegality.cpp).
    bool IsMoveLegal(const vlmMove& move);
    // Brings the rule state of the piles up to date after any change
    // (vlmPileUpdates.cpp).
    void UpdatePiles();
    // The FORCE follow-up actions after a recorded move.
    void RunForceAction();
    // One automatic move; true when one was made.
    bool AutoPlayStep();
    // Kind 2: the first waste turned back onto the first stock. False when
    // the game cannot carry it out.
    bool RefreshStock(bool animate);
    // Kind 6: a recorded pile action. False when it cannot be carried out.
    bool RunPileAction(std::int32_t code, bool animate);
    // After every card move (the KLUDGE "amazons" redeal reset).
    void AfterCardMove(const vlmMove& move);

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

    // ------------------------------------------------------------ game control

    // A player's move: carried out when legal and then recorded, with its
    // follow-up actions and automatic play. False when refused.
    bool PlayMove(const vlmMove& move);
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
    bool UndoToSnapshot();
    // Rebuilds the position of the history's current record on a fresh deal.
    void Replay();
    // Replays the whole history testing every record; false on the first
    // missing or illegal one (the position then stands before it).
    bool VerifyMoves();
    const vlmMoveHistory& History() const { return history_; }
    vlmMoveHistory& History() { return history_; }
    const vlmMoveHistory* SnapshotHistory() const { return snapshot_.get(); }

    bool IsAutoPlayAllowed() const;
    bool AutoPlayOption() const { return autoPlay_; }
    void SetAutoPlayOption(bool on) { autoPlay_ = on; }
    // Set by a victory or a resignation; nothing is recorded while it is.
    bool IsEnded() const { return ended_; }
    void SetEnded(bool ended) { ended_ = ended; }
    bool IsDrawingSuspended() const { return suspended_ > 0; }

private:
    friend class vlmDealer;
    friend class vlmSuspendDrawing;

    // The parts of a card move: false when nothing could be moved.
    bool ApplyCardMove(const vlmMove& move, vlmMoveReason reason);
    bool IsFoundationSwap(const vlmMove& move) const;
    bool IsTableauDiscard(const vlmMove& move) const;
    void ApplyCardState(const vlmMove& move);
    void RemoveTopCards(const vlmMove& move);
    // Direct undo; false when the table no longer shows the record as made.
    bool UndoCardMove(const vlmMove& move);
    bool UndoDirectly(const vlmMove& move);
    bool WasSpecialCardMove(const vlmMove& move) const;
    bool CanUndoDirectly(const vlmMove& move) const;
    // Moves cards from..top of one pile onto another through the carried group.
    bool Transfer(vlmPile& from, std::int32_t start, vlmPile& to, vlmMoveReason reason);
    void ReplayTo(bool verify, bool& ok);

    void NotifyMoved(const vlmPile* from, const vlmPile& to, int count, vlmMoveReason reason);
    void NotifyPile(const vlmPile& pile);
    void NotifyStatus();
    void PlaySound(vlmSound sound);

    vlmGameDefinition definition_;
    std::string name_;
    vlmDeck deck_;
    vlmPile work_;
    vlmGroup carried_;
    vlmGroup scratch_;
    vlmMoveHistory history_;
    std::unique_ptr<vlmMoveHistory> snapshot_;
    vlmGameEvents* events_;
    double layoutWidth_ = 0.0;
    double layoutHeight_ = 0.0;
    std::int32_t gameNumber_ = 1;
    std::int32_t calendarYear_ = 0;
    int suspended_ = 0;
    bool autoPlay_ = false;
    bool ended_ = false;
};

// Empties a group. Slots above the count are always empty, so a group
// without cards needs no clearing - which saves the deal a pass over every
// pile's whole capacity per card.
inline void vlmEmpty(vlmGroup& group) {
    if (group.Count() > 0) group.RemoveAll();
}

// Suspends drawing, animation and sound for its lifetime (replays).
class vlmSuspendDrawing {
public:
    explicit vlmSuspendDrawing(vlmSolitaireGame& game) : game_(game) { ++game_.suspended_; }
    ~vlmSuspendDrawing() { --game_.suspended_; }
    vlmSuspendDrawing(const vlmSuspendDrawing&) = delete;
    vlmSuspendDrawing& operator=(const vlmSuspendDrawing&) = delete;

private:
    vlmSolitaireGame& game_;
};
