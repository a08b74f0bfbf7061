#pragma once
// The working parts of the initial deal, shared by the deal methods: the
// common first and last steps, dealing one card, and the pass-based ways of
// going through a range of piles. Used only by vlmDeal.

#include "engine/vlmTable.h"

#include <cstdint>
#include <vector>

class vlmDealer {
public:
    using Range = std::vector<vlmPile*>;

    struct PrepareOptions {
        bool workSource = false;    // deal from the work pile even with a stock
        bool fillCounts = true;     // fill in missing start counts (step 3)
        bool fillStockCount = true; // ... including the first stock's
        bool matchAll = false;      // specific-first-card piles get startCount such cards
    };

    explicit vlmDealer(vlmTable& table);

    // Common first step: redeal bookkeeping, start counts, the source loaded
    // with the deck, cards out of play removed, specific first cards placed.
    // Bases fixed by an earlier deal need no resetting: vlmDeal starts every
    // deal from the definition's settings.
    void Prepare(const PrepareOptions& options);
    void Prepare() { Prepare(PrepareOptions{}); }
    // Parts of Prepare for the methods that run only some of its steps.
    void ResetBookkeeping();
    void SumStartCounts();
    void FillStartCounts(bool stockToo);
    void LoadSource(bool workSource);
    void TakeOutOfPlay();
    void PlaceFirstCards(bool matchAll);
    // Common last step; the short form only updates the stock's blocked window.
    void Finish(bool full = true);
    // Prepare, every run broad, Finish.
    void DefaultDeal();

    vlmTable& table() { return table_; }
    vlmPile& Source() { return *source_; }
    void SetSource(vlmPile& pile) { source_ = &pile; }
    bool SourceEmpty() const { return source_->Count() == 0; }

    // The face of the card a pile gets at position t when n cards are due.
    static bool FaceUp(std::int32_t startFace, std::int32_t t, std::int32_t n);
    bool FaceUpNext(const vlmPile& pile) const;

    // One card from the top of `from` onto `to`; false when `from` is empty
    // or `to` has no room.
    bool DealFrom(vlmPile& from, vlmPile& to, bool faceUp);
    bool DealOne(vlmPile& to, bool faceUp) { return DealFrom(*source_, to, faceUp); }
    // Moves a card out of wherever it is onto a pile, face up.
    bool PlaceCard(vlmCard* card, vlmPile& to);

    // The list of all piles cut into runs of one pile type, in list order.
    std::vector<Range> Runs() const;
    Range All() const;
    Range OfType(std::int32_t type) const;
    vlmPile* First(std::int32_t type) const { return table_.First(type); }

    // The pass-based rules. None deals to the source itself.
    void Broad(const Range& range);
    void ReverseBroad(const Range& range);
    void Grow(const Range& range);
    void DownFirst(const Range& range, bool fill);
    void LimitedBroad(const Range& range, std::int32_t limit);
    bool SinglePass(const Range& range);
    void Nestor(const Range& range);
    void AutoBase(const Range& range, bool emptyFoundationsOnly);
    void AutoFill(const Range& range);
    void AutoRow(const Range& range);
    void AutoRowFill(const Range& range);
    void BaseFill(const Range& range);
    void RunsBroad();

    // The pile's top card to the first foundation that legally takes it (or
    // to every one in turn unless `stopAtFirst`); the number of cards moved.
    std::int32_t TryFoundations(vlmPile& pile, bool emptyOnly, bool stopAtFirst);
    bool MoveTopToFoundation(vlmPile& pile, vlmPile& foundation);
    bool CanMoveTopTo(const vlmPile& pile, const vlmPile& foundation) const;
    // The four-deck reordering: deck 0's cards end on top.
    void ReorderByDeck(bool deckZeroAsBlock);
    // Every empty tableau pile of the game gets one card while the source has any.
    bool RefillEmptyTableau();

    // Sums of startCount per pile type as Prepare found them.
    std::int32_t stockCount = 0;
    std::int32_t foundationCount = 0;
    std::int32_t tableauCount = 0;
    std::int32_t reserveCount = 0;
    std::int32_t wasteCount = 0;

private:
    // Piles with a specific first card are passed over the first time a
    // pass-based rule would give them a card.
    bool ConsumeSkip(const vlmPile* pile);

    vlmTable& table_;
    vlmPile* source_;
    std::vector<const vlmPile*> skipOnce_;
};

// One deal method: the whole deal of a game with that DEAL method code.
using vlmDealMethodFn = void (*)(vlmDealer&);
// The method for a code; the default deal for any code without one.
vlmDealMethodFn vlmDealMethodFor(std::int32_t code);

// Deals the shuffled deck onto an empty table by the game's DEAL method,
// starting from the definition's settings.
void vlmDeal(vlmTable& table);
