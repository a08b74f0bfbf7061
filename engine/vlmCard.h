#pragma once
// One physical card. The deck owns every record; piles point at them.

#include "engine/vlmCodes.h"

#include <cstdint>

class vlmCard {
public:
    bool shown = false; // the drawing layer has put its image on the table
    bool faceDown = false;
    bool blocked = false; // may not be picked up
    std::int32_t face = vlmFace::empty;
    std::int32_t serial = 0;    // index in the deck; fixed for the life of the deck
    std::int32_t cacheSlot = 0; // index of its drawing-cache entry; equals serial
    double x = 0.0;             // table units; never negative
    double y = 0.0;
    std::int32_t dx = 0; // extra pixel offset
    std::int32_t dy = 0;
    std::int32_t deckIndex = 0; // which physical deck the face belongs to
    bool rotated = false;       // copied from the pile holding it

    // Rank 1..13, suit 1..4, colour 1 black / 2 red; 0 for a joker or no face.
    std::int32_t Rank() const;
    std::int32_t Suit() const;
    std::int32_t Colour() const;
    // Whether the card matches a suit selector (0 any, 1 red, 2 black,
    // 3 spades, 4 hearts, 5 diamonds, 6 clubs); "none" (7) and unknown
    // selectors match nothing.
    bool MatchesSuitSelector(std::int32_t selector) const;

    bool HasRank() const { return face >= 0 && face < vlmFace::kCardsPerDeck; }
    bool IsJoker() const { return face == vlmFace::firstJoker || face == vlmFace::secondJoker; }
    bool IsAce() const { return Rank() == vlmRank::ace; }
    bool IsTen() const { return Rank() == vlmRank::ten; }
    bool IsJack() const { return Rank() == vlmRank::jack; }
    bool IsQueen() const { return Rank() == vlmRank::queen; }
    bool IsKing() const { return Rank() == vlmRank::king; }
    bool IsFaceCard() const { return Rank() >= vlmRank::jack && Rank() <= vlmRank::king; }

    // The setters ignore values out of range, so a bad definition cannot make
    // a face id that indexes past the face pictures.
    void SetRank(std::int32_t rank);
    void SetSuit(std::int32_t suit);
    void SetFace(std::int32_t rank, std::int32_t suit);
    void SetJoker(bool first);
    void SetPosition(double newX, double newY, std::int32_t newDx, std::int32_t newDy);

    // Within one card unit in both directions.
    bool SamePlace(const vlmCard& other) const;

    static constexpr std::int32_t FaceOf(std::int32_t rank, std::int32_t suit) {
        return (suit - 1) * vlmFace::kRanksPerSuit + (rank - 1);
    }
};
