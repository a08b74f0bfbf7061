#pragma once
// The table of one game: the deck, the piles with the rule settings in force,
// the groups cards pass through on their way between piles, and the counters
// of the current deal. The deal, legality, the pile updates and every other
// rule work on a table - const where they only read it - and the game
// (vlmSolitaireGame) keeps the history and the orchestration around it.
//
// The definition's settings are kept as read: every deal starts from them
// again (RestoreDefinition), so a game number and a definition give the same
// table whatever was dealt or played before.

#include "engine/vlmCardLocation.h"
#include "engine/vlmDeck.h"
#include "engine/vlmGameEvents.h"
#include "engine/vlmGameSettings.h"
#include "engine/vlmMoveHistory.h"
#include "engine/vlmPile.h"
#include "engine/vlmPileTable.h"
#include "engine/vlmRandom.h"

#include <cstdint>
#include <span>
#include <vector>

class vlmTable {
public:
    // Takes the definition over and builds its deck. Throws vlmFailure
    // ("vlmSolitaireType::CreateDeck") when the deck cannot be made.
    explicit vlmTable(vlmGameDefinition definition);
    vlmTable(const vlmTable&) = delete;
    vlmTable& operator=(const vlmTable&) = delete;

    // ------------------------------------------------------------ settings

    const vlmTemplateSettings& TableSettings() const { return settings_; }
    // The rules in force; the pile updates rewrite the stock and waste actions.
    const vlmRulesSettings& Rules() const { return rules_; }
    vlmRulesSettings& Rules() { return rules_; }
    // Every pile and game-wide rule setting back to the definition's values,
    // and the per-deal counters cleared. Each deal begins with it.
    void RestoreDefinition();
    // Takes the settings as they stand now as the definition's (tests and
    // tools that arrange piles by hand before dealing).
    void AdoptSettings();
    // A pile's rules as the definition gives them; the pile's own rules for
    // a pile the definition does not know.
    const vlmPileRules& DefinedRules(const vlmPile& pile) const;

    // The layout size in card units; the work pile waits just below it.
    void SetLayoutSize(double width, double height);
    double LayoutWidth() const { return layoutWidth_; }
    double LayoutHeight() const { return layoutHeight_; }

    // ------------------------------------------------------------ cards and piles

    vlmDeck& Deck() { return deck_; }
    const vlmDeck& Deck() const { return deck_; }
    // Cards of the game's decks, those taken out of play included.
    std::int32_t TotalCards() const { return deck_.Count(); }
    const vlmCard* CardBySerial(std::int32_t serial) const { return deck_.CardAt(serial); }
    vlmCard* CardBySerial(std::int32_t serial) { return deck_.CardAt(serial); }

    std::span<vlmPile* const> AllPiles() const { return piles_.All(); }
    std::span<vlmPile* const> PilesOf(std::int32_t type) const { return piles_.OfType(type); }
    std::int32_t CountOf(std::int32_t type) const { return piles_.CountOf(type); }
    // Pile `index` of `type`, or null.
    vlmPile* PileAt(std::int32_t type, std::int32_t index) const {
        return piles_.Find(type, index);
    }
    vlmPile* PileAt(const vlmCardLocation& at) const { return PileAt(at.pileType, at.pileIndex); }
    vlmPile* First(std::int32_t type) const { return PileAt(type, 0); }
    // The pile a card lies in and its position there; null when in none.
    vlmPile* PileHolding(const vlmCard* card, std::int32_t* position = nullptr) const;
    // Empty piles of a type that may take a card (base not 0): the free
    // cells and empty columns the move limits count.
    std::int32_t EmptySpaces(std::int32_t type) const;
    bool AnyHoldsCards(std::int32_t type) const;
    bool AnyEmpty(std::int32_t type) const;

    // The pile the deal loads the deck into when it does not deal from the
    // stock; locked, so it never takes part in play.
    vlmPile& Work() { return work_; }
    const vlmPile& Work() const { return work_; }
    // The cards on their way between two piles.
    vlmGroup& Carried() { return carried_; }
    const vlmGroup& Carried() const { return carried_; }
    // A second group for moves that lift two runs at once.
    vlmGroup& Scratch() { return scratch_; }
    const vlmGroup& Scratch() const { return scratch_; }

    // Moves cards start..top of one pile onto another through the carried
    // group and reports it; false (nothing moved) when they do not fit.
    bool Transfer(vlmPile& from, std::int32_t start, vlmPile& to, vlmMoveReason reason);
    // Every pile and group emptied.
    void Clear();

    // ------------------------------------------------------------ per-deal state

    // The special moves the "merci" and "draw" kludges allow once a deal.
    std::int32_t SpecialMovesUsed() const { return specialMoves_; }
    void CountSpecialMove() { ++specialMoves_; }
    // The generator of the redeals that shuffle: the process-wide one as the
    // deal left it, kept by the table so that nothing else drawing in between
    // can change what a redeal (or its replay) deals.
    vlmRandom& Random() { return random_; }
    void KeepGenerator(const vlmRandom& dealt) { random_ = dealt; }
    // The "annodomini" deal reads the local calendar year; 0 restores that.
    void SetCalendarYear(std::int32_t year) { calendarYear_ = year; }
    std::int32_t CalendarYear() const;

    // The game's record of moves, which a few LEGALITY rules read (has a
    // move been made? was the last one a pair?); empty until one is attached.
    const vlmMoveHistory& History() const;
    void AttachHistory(const vlmMoveHistory* history) { history_ = history; }

    // ------------------------------------------------------------ what the outside hears

    // Null detaches the sink.
    void SetEvents(vlmGameEvents* events);
    // Recorded moves being replayed: nothing is drawn, animated or sounded,
    // and the "removerankset" follow-up's own moves pass unchecked.
    bool IsReplaying() const { return suspended_ > 0; }
    void SuspendDrawing() { ++suspended_; }
    void ResumeDrawing() { --suspended_; }

    void NotifyMoved(const vlmPile* from, const vlmPile& to, int count, vlmMoveReason reason);
    void NotifyPile(const vlmPile& pile);
    void NotifyTable();
    void NotifyStatus();
    void NotifyCompleted(const vlmPile& pile);
    void PlaySound(vlmSound sound);
    void ShowMessage(const std::string& text, const std::string& title = {});
    void NotifyHighlight(const vlmCard& card, bool on);

private:
    // The definition's own values of one pile.
    struct PileDefinition {
        vlmPileRules rules;
        vlmPileDeal deal;
        std::int32_t emptySymbol;
        bool anchorActive;
    };

    vlmTemplateSettings settings_;
    vlmRulesSettings rules_;
    vlmRulesSettings definedRules_;
    vlmPileTable piles_;
    std::vector<PileDefinition> definedPiles_;
    vlmDeck deck_;
    vlmPile work_;
    vlmGroup carried_;
    vlmGroup scratch_;
    vlmGameEvents* events_;
    const vlmMoveHistory* history_ = nullptr;
    double layoutWidth_ = 0.0;
    double layoutHeight_ = 0.0;
    vlmRandom random_;
    std::int32_t specialMoves_ = 0;
    std::int32_t calendarYear_ = 0;
    int suspended_ = 0;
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
    explicit vlmSuspendDrawing(vlmTable& table) : table_(table) { table_.SuspendDrawing(); }
    ~vlmSuspendDrawing() { table_.ResumeDrawing(); }
    vlmSuspendDrawing(const vlmSuspendDrawing&) = delete;
    vlmSuspendDrawing& operator=(const vlmSuspendDrawing&) = delete;

private:
    vlmTable& table_;
};
