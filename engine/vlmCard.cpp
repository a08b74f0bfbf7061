/*
 * Derives rank, suit and colour from the card's one face number and writes changes back to that
 * number. Rank and suit are not stored, so they cannot disagree with the face. A refused change
 * leaves the card as it was.
 */
#include "engine/vlmCard.h"

#include <cmath>

// With 13 ranks to a suit, face 17 gives rank 17 % 13 + 1 = 5 and suit 17 / 13 + 1 = 2; FaceOf(5,
// 2) leads back to 17.
std::int32_t vlmCard::Rank() const {
    return HasRank() ? face % vlmFace::kRanksPerSuit + 1 : 0;
}

std::int32_t vlmCard::Suit() const {
    return HasRank() ? face / vlmFace::kRanksPerSuit + 1 : 0;
}

std::int32_t vlmCard::Colour() const {
    switch (Suit()) {
    case vlmSuit::clubs:
    case vlmSuit::spades:
        return vlmColour::black;
    case vlmSuit::diamonds:
    case vlmSuit::hearts:
        return vlmColour::red;
    default:
        return vlmColour::none;
    }
}

// A joker or empty face has no suit to keep, so it stays unchanged; SetFace can replace it.
void vlmCard::SetRank(std::int32_t rank) {
    if (rank < vlmRank::ace || rank > vlmRank::king || !HasRank()) return;
    face = FaceOf(rank, Suit());
}

void vlmCard::SetSuit(std::int32_t suit) {
    if (suit < vlmSuit::clubs || suit > vlmSuit::spades || !HasRank()) return;
    face = FaceOf(Rank(), suit);
}

void vlmCard::SetFace(std::int32_t rank, std::int32_t suit) {
    if (rank < vlmRank::ace || rank > vlmRank::king) return;
    if (suit < vlmSuit::clubs || suit > vlmSuit::spades) return;
    face = FaceOf(rank, suit);
}

void vlmCard::SetJoker(bool first) {
    face = first ? vlmFace::firstJoker : vlmFace::secondJoker;
}

void vlmCard::SetPosition(double newX, double newY, std::int32_t newDx, std::int32_t newDy) {
    if (!(newX >= 0.0) || !(newY >= 0.0)) return; // NaN is refused too
    x = newX;
    y = newY;
    dx = newDx;
    dy = newDy;
}

bool vlmCard::MatchesSuitSelector(std::int32_t selector) const {
    switch (selector) {
    case vlmSuitSelector::any:
        return true;
    case vlmSuitSelector::red:
        return Colour() == vlmColour::red;
    case vlmSuitSelector::black:
        return Colour() == vlmColour::black;
    case vlmSuitSelector::spades:
        return Suit() == vlmSuit::spades;
    case vlmSuitSelector::hearts:
        return Suit() == vlmSuit::hearts;
    case vlmSuitSelector::diamonds:
        return Suit() == vlmSuit::diamonds;
    case vlmSuitSelector::clubs:
        return Suit() == vlmSuit::clubs;
    default:
        return false;
    }
}

// The limit is strict and applies to each axis: offsets of 0.9 and 0.9 match, 1.0 and 0 do not.
bool vlmCard::SamePlace(const vlmCard& other) const {
    return std::fabs(x - other.x) < 1.0 && std::fabs(y - other.y) < 1.0;
}
