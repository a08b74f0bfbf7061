#pragma once
// Numeric codes shared by the engine and the game-definition reader. Pile and
// card fields hold these as plain int32 values (a definition may write any
// number), so each group is an unscoped enum inside a namespace: the names are
// scoped, the values compare and assign as integers.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Card suits in their fixed order; the order is part of deal compatibility.
namespace vlmSuit {
enum Code : std::int32_t { none = 0, clubs = 1, diamonds = 2, hearts = 3, spades = 4 };
inline constexpr std::int32_t kCount = 4;
} // namespace vlmSuit

namespace vlmColour {
enum Code : std::int32_t { none = 0, black = 1, red = 2 };
} // namespace vlmColour

// Face ids: 0..51 are (suit - 1) * 13 + (rank - 1).
namespace vlmFace {
enum Code : std::int32_t { firstJoker = 52, secondJoker = 53, empty = 54 };
inline constexpr std::int32_t kRanksPerSuit = 13;
inline constexpr std::int32_t kCardsPerDeck = 52;
} // namespace vlmFace

// Rank codes of base, terminus and startRank (and `Take`). 1..13 are the ranks.
namespace vlmRank {
enum Code : std::int32_t {
    none = 0,
    ace = 1,
    two = 2,
    three = 3,
    four = 4,
    five = 5,
    six = 6,
    seven = 7,
    eight = 8,
    nine = 9,
    ten = 10,
    jack = 11,
    queen = 12,
    king = 13,
    any = 14,
    aceOrKing = 15,
    same = 16,      // same as the card dealt to the previous such pile
    dynamic = 17,   // fixed by play
    foundation = 18 // the foundations' base
};
inline constexpr std::int32_t kLastCode = 18;
inline constexpr std::int32_t kRanks = 13;
// rank + delta on the ring Ace..King, for any rank 1..13 and any delta (a
// definition may give any step, so the wrap is computed, not looped).
constexpr std::int32_t Wrap(std::int32_t rank, std::int64_t delta = 0) {
    std::int64_t r = (static_cast<std::int64_t>(rank) - 1 + delta) % kRanks;
    if (r < 0) r += kRanks;
    return static_cast<std::int32_t>(r + 1);
}
constexpr bool IsRank(std::int32_t code) {
    return code >= ace && code <= king;
}
} // namespace vlmRank

// Suit selectors of startSuit, suitRestriction and `Take`.
namespace vlmSuitSelector {
enum Code : std::int32_t {
    any = 0,
    red = 1,
    black = 2,
    spades = 3,
    hearts = 4,
    diamonds = 5,
    clubs = 6,
    none = 7 // matches nothing
};
inline constexpr std::int32_t kLastCode = 7;
} // namespace vlmSuitSelector

// Rank relation of MOVE and BUILD (moveSeq, buildSeq).
namespace vlmSequence {
enum Code : std::int32_t {
    none = 0,
    any = 1,
    up = 2,
    down = 3,
    same = 4,
    upOrDown = 5,
    upOrSame = 6,
    downOrSame = 7
};
inline constexpr std::int32_t kLastCode = 7;
} // namespace vlmSequence

// Suit/colour relation of MOVE and BUILD (movePattern, buildPattern).
namespace vlmPattern {
enum Code : std::int32_t { any = 0, inSuit = 1, alternating = 2, inColour = 3, differing = 4 };
inline constexpr std::int32_t kLastCode = 4;
} // namespace vlmPattern

// What an empty pile shows (emptySymbol).
namespace vlmEmptySymbol {
enum Code : std::int32_t {
    noDeal = 0, // the stock cannot be redealt
    redeal = 1,
    blank = 2,
    ace = 3, // 3..15: the rank symbols, rank + 2
    king = 15,
    none = 16,   // nothing drawn; redeal bookkeeping leaves it alone
    noMove = 17, // a faint blank
    nothing = 18,
    foundationBase = 20 // produced by a PILE base of "foundation"
};
inline constexpr std::int32_t kRankOffset = 2;
inline constexpr std::int32_t kLastCode = 20;
constexpr std::int32_t ForRank(std::int32_t rank) {
    return rank + kRankOffset;
}
} // namespace vlmEmptySymbol

// Face patterns of faceRule and startFace; i is the position from the bottom.
namespace vlmFacePattern {
enum Code : std::int32_t {
    leave = 0, // faceRule only: keep each card's face
    up = 1,
    down = 2,
    top = 3,  // all down, the top card up
    even = 4, // positions 0, 2, 4 ... up
    odd = 5,  // positions 1, 3, 5 ... up
    one = 6,  // 6..17: the bottom 1..12 cards down, the rest up
    twelve = 17,
    topDown = 18 // all up, the top card down
};
inline constexpr std::int32_t kLastCode = 18;
} // namespace vlmFacePattern

// Pile types, also the first field of a card location.
namespace vlmPileType {
enum Code : std::int32_t {
    none = 0,
    stock = 1,
    foundation = 2,
    tableau = 3,
    reserve = 4,
    waste = 5,
    symbol = 6
};
inline constexpr std::int32_t kFirst = 1;
inline constexpr std::int32_t kLast = 6;
// Card piles (every type but symbol) have an entry in a pile-type set.
inline constexpr std::int32_t kCardPileTypes = 5;
constexpr bool IsValid(std::int32_t type) {
    return type >= kFirst && type <= kLast;
}

// The one spelling of the pile types: the word the definitions and messages
// use ("tableau"), and the letter of the table text ('T').
// The names are string literals, so data() may be passed as a C string.
inline constexpr std::string_view kNames[] = {"stock",   "foundation", "tableau",
                                              "reserve", "waste",      "symbol"};
inline constexpr std::string_view kLetters = "SFTRWY";
// "none" for anything but 1..6.
constexpr std::string_view Name(std::int32_t type) {
    return IsValid(type) ? kNames[type - kFirst] : std::string_view("none");
}
// '?' for anything but 1..6.
constexpr char Letter(std::int32_t type) {
    return IsValid(type) ? kLetters[static_cast<std::size_t>(type - kFirst)] : '?';
}
// The type of a letter in either case, or of a name; none when there is none.
constexpr std::int32_t OfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    const std::size_t at = kLetters.find(letter);
    return at == std::string_view::npos ? none : static_cast<std::int32_t>(at) + kFirst;
}
constexpr std::int32_t OfName(std::string_view name) {
    for (std::int32_t type = kFirst; type <= kLast; ++type)
        if (kNames[type - kFirst] == name) return type;
    return none;
}
} // namespace vlmPileType
