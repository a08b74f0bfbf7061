#pragma once
// The one text form of a table, used by quillon-cli, the tests and error
// reports:
//
//   Klondike #1
//   S0: [7C] [2H]
//   T0: JD 2D 9H
//   F0:
//   score: 0
//   won: no
//   moves: 0/0
//
// A pile is named by a letter for its type (S stock, F foundation,
// T tableau, R reserve, W waste, Y symbol) and its index within the type;
// its cards are listed bottom to top, a face-down card in brackets.

#include <cstdint>
#include <string>
#include <string_view>

class vlmCard;
class vlmMove;
class vlmPile;
class vlmSolitaireGame;
class vlmTable;

// "JD": rank A 2 3 4 5 6 7 8 9 T J Q K, then suit C D H S; "JK" for a joker,
// "??" for a card without a face.
std::string vlmCardName(const vlmCard& card);
// The letter of a pile type; '?' for anything else.
char vlmPileLetter(std::int32_t pileType);
// A move record as a step: "T0:3>F1" for a card move (the run from card 3),
// "redeal", "pair 12 40", "card 7 1", "action 5"; compounds joined by " + ".
std::string vlmMoveText(const vlmMove& move);
// The pile type named by a letter (either case); 0 when none.
std::int32_t vlmPileTypeOfLetter(char letter);
// "stock", "foundation", "tableau", "reserve", "waste", "symbol"; "none" else.
std::string_view vlmPileTypeName(std::int32_t pileType);
// "T0".
std::string vlmPileName(const vlmPile& pile);
// One pile's line without the line end: "T0: JD [2D] 9H".
std::string vlmPileLine(const vlmPile& pile);
// The whole table, each line ended by '\n'.
std::string vlmTableText(const vlmSolitaireGame& game);
// Everything a table holds, field by field: every card with its flags, every
// pile's rule and deal settings, the rules in force, the work pile and the
// groups cards pass through. Two tables are the same when these are equal;
// the tests and fuzz targets compare tables with it.
std::string vlmTableState(const vlmTable& table);
