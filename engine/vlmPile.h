#pragma once
// A pile: a card group with the rule, deal and layout settings of one pile of
// the game definition, and the six pile classes with their defaults. What the
// rule fields mean in play is the business of the legality code; here they
// are only stored, plus the face rule and blocked window applied on placing.

#include "engine/vlmCardLocation.h"
#include "engine/vlmCodes.h"
#include "engine/vlmGroup.h"
#include "engine/vlmPileLimits.h"
#include "engine/vlmPileTypeSet.h"

#include <cstdint>
#include <string>

class vlmDeck;
class vlmPile;

// Lays out a pile's cards after they change (implemented by the presentation
// layer). Piles without one are only marked as needing layout.
class vlmPileArranger {
public:
    virtual ~vlmPileArranger() = default;
    virtual void Arrange(vlmPile& pile) = 0;
};

// What a pile's definition says about play. The pile updates and a few
// deals change these as a game goes on; every deal starts again from the
// definition's values (vlmTable::RestoreDefinition).
struct vlmPileRules {
    bool locked = true; // takes no part in play
    std::int32_t quickAction = 0;
    bool canMoveFrom = false;
    bool canBuildOn = false;
    std::int32_t faceRule = vlmFacePattern::leave;
    std::int32_t base = vlmRank::none;
    std::int32_t terminus = vlmRank::none;
    std::int32_t moveSeq = vlmSequence::none;
    std::int32_t movePattern = vlmPattern::any;
    std::int32_t moveStep = 1;
    std::int32_t moveMax = 0;
    std::int32_t moveMin = 0;
    std::int32_t buildSeq = vlmSequence::none;
    std::int32_t buildPattern = vlmPattern::any;
    std::int32_t buildStep = 1;
    std::int32_t buildMax = 0;
    std::int32_t buildMin = 0;
    std::int32_t suitRestriction = vlmSuitSelector::any;
    std::int32_t redealLimit = 0; // < 0: unlimited
    std::int32_t redealsUsed = 0;
    vlmPileTypeSet sourceSet;
    vlmPileTypeSet targetSet;
    vlmPileTypeSet fillSet;
};

// How the initial deal fills a pile, and what the deal fixed about its base.
struct vlmPileDeal {
    std::int32_t startCount = 0;
    std::int32_t startRank = vlmRank::none;
    std::int32_t startSuit = vlmSuitSelector::any;
    std::int32_t startFace = vlmFacePattern::leave;
    bool baseDealt = false;          // the base is the rank of the card dealt to it
    bool baseFromFoundation = false; // the base follows the first started foundation
};

// Where a pile's cards lie relative to its place, in card units and pixels.
struct vlmPileLayout {
    double spreadX = 0.0;
    double spreadY = 0.0;
    std::int32_t spreadPixelsX = 0;
    std::int32_t spreadPixelsY = 0;
    double maxLength = 0.0; // <= 0.01: never compressed
    std::int32_t fullSpacing = 0;
};

class vlmPile : public vlmGroup, public vlmPileRules, public vlmPileDeal, public vlmPileLayout {
public:
    // A bare pile (the game's work pile): locked, type none.
    explicit vlmPile(std::uint32_t capacity = vlmPileLimits::kDefaultCapacity);

    virtual bool GetLocation(vlmCardLocation& location, std::int32_t& topSerial) const;

    std::int32_t PileType() const { return pileType_; }

    // Moves every card of `group` here, lays the pile out, then applies the
    // face rule and the blocked window. False (nothing moved) when the pile
    // has no room for the whole group.
    bool Place(vlmGroup& group);
    // Places deck card i alone, then faceDown = !faceUp, blocked = !available.
    void DealCard(vlmDeck& deck, std::int32_t i, bool faceUp, bool available);
    // Moves cards i..top onto `group`; only the blocked window is recomputed.
    bool SplitAt(vlmGroup& group, std::int32_t i);
    // Removes and returns a card of rank code 1..14 matching the suit
    // selector, searching deck 0 first, then deck 1 .. 3; none when absent.
    vlmCard* Take(std::int32_t rank, std::int32_t suitSelector, bool ignoreDecks = false);
    void ApplyBlockedWindow();
    void ApplyFaceRule(); // the face rule followed by the blocked window
    // Sets base and empty-pile marker together: the rank's own marker unless
    // one is given. True when the base changed.
    bool SetBase(std::int32_t rank) { return SetBase(rank, vlmEmptySymbol::ForRank(rank)); }
    bool SetBase(std::int32_t rank, std::int32_t marker) {
        const bool changed = base != rank;
        base = rank;
        emptySymbol = marker;
        return changed;
    }

    // Redeal bookkeeping of stocks and symbols; emptySymbol "none" (16) is
    // never changed by it.
    void SetRedealLimit(std::int32_t n);
    void ResetRedeals();
    std::int32_t CountRedeal();
    std::int32_t RedealsLeft() const;
    bool CanRedeal() const;

    void SetArranger(vlmPileArranger* arranger) { arranger_ = arranger; }
    // Lays the pile out (or marks it for layout when nobody arranges piles).
    void Arrange();

    std::int32_t typeIndex = 0;
    std::string hintSpaceText;
    std::string hintCardText;
    // Interface state of the layout.
    bool arranged = false;
    bool compressed = false;

protected:
    vlmPile(std::int32_t pileType, std::uint32_t capacity);

private:
    void ChooseRedealSymbol();

    std::int32_t pileType_ = vlmPileType::none;
    vlmPileArranger* arranger_ = nullptr;
};

// Whether a pile the game may lack exists and holds cards.
inline bool vlmHoldsCards(const vlmPile* pile) {
    return pile && pile->Count() > 0;
}

class vlmStock : public vlmPile {
public:
    explicit vlmStock(std::int32_t index = 0);
};

class vlmFoundation : public vlmPile {
public:
    explicit vlmFoundation(std::int32_t index = 0);
};

// A tableau pile.
class vlmStore : public vlmPile {
public:
    explicit vlmStore(std::int32_t index = 0);
};

class vlmReserve : public vlmPile {
public:
    explicit vlmReserve(std::int32_t index = 0);
};

class vlmWaste : public vlmPile {
public:
    explicit vlmWaste(std::int32_t index = 0);
};

// A clickable marker holding at most one card; usually runs an action.
class vlmSymbol : public vlmPile {
public:
    explicit vlmSymbol(std::int32_t index = 0);
    bool GetLocation(vlmCardLocation& location, std::int32_t& topSerial) const override;
};
