#pragma once
// Move legality: the one question "may this move be made now?" and the pile
// tests it is built from. The answer depends only on the table and on the
// pile settings, which vlmSolitaireGame::UpdatePiles brings up to date after
// every change, so an answer holds for the position in which it was asked.
//
// Nothing here allocates: a run being tested is copied into the game's
// carried group. The checks only read the table, with two exceptions that
// belong to the rules: KLUDGE orsamerank swaps pile settings for the length
// of one check and puts them back, and LEGALITY trapdoor clears the
// destination's BUILD max (UpdatePiles sets it again after the next change).

#include "engine/vlmCardLocation.h"

#include <cstdint>

class vlmCard;
class vlmGroup;
class vlmMove;
class vlmPile;
class vlmSolitaireGame;

namespace vlmRules {

// ------------------------------------------------------------ card relations

// Rank relation: whether a card of `rank` may follow `reference` under a
// sequence code, step and terminus. On the way `reference` becomes the rank
// that was expected, so a run is followed card by card. Ranks wrap from King
// to Ace and back; only a terminus stops a sequence.
//
// Terminus codes above 13 behave the same with every step: 15 (aceking)
// turns the sequence up at an Ace and down at a King, and 16 to 18 never
// equal a rank, so they stop nothing.
bool FollowsRank(std::int32_t& reference, std::int32_t rank, std::int32_t sequence,
                 std::int32_t step, std::int32_t terminus);
// Suit relation; alternating carries the colour on, differing the suit.
bool FollowsSuit(std::int32_t& suit, std::int32_t& colour, const vlmCard& card,
                 std::int32_t pattern);
// Length of the down-in-suit run (step 1) that ends at the top of a pile;
// `wrap` lets a King follow an Ace.
std::int32_t DownInSuitRunAtTop(const vlmPile& pile, bool wrap);
// Whether the whole pile is an up-in-suit sequence, step 1, King to Ace wrapping.
bool IsUpInSuit(const vlmPile& pile);

// ------------------------------------------------------------ pile tests

// Whether the cards from `index` to the top follow the pile's MOVE rule.
bool FollowsMoveRule(const vlmPile& pile, std::int32_t index);
// Whether the pile, as it stands, takes `card` by its BUILD rule (on its top
// card) or, when empty, by its suit and base.
bool AcceptsCard(const vlmPile& pile, const vlmCard& card);
// Whether the run from `index` to the top may be picked up for
// `destination`; when it may, `group` holds the run, bottom card first.
bool CanPickUp(const vlmPile& pile, std::int32_t index, const vlmCardLocation& destination,
               vlmGroup& group);
// Whether `group`, coming from `origin`, may be placed at `position`.
bool CanDrop(const vlmPile& pile, std::int32_t position, const vlmGroup& group,
             const vlmCardLocation& origin);

// ------------------------------------------------------------ moves

// The rule for card moves (kind 1): the destination checks, stock to waste,
// the FORCE and KLUDGE exceptions, then the base rule.
bool CanMoveCards(vlmSolitaireGame& game, const vlmCardLocation& origin,
                  const vlmCardLocation& destination);
// The base rule alone: pick up at the origin, drop at the destination.
bool CanMoveCardsBase(vlmSolitaireGame& game, const vlmCardLocation& origin,
                      const vlmCardLocation& destination);
// The dispatch by move kind, without the game's LEGALITY exceptions.
bool IsLegalByKind(vlmSolitaireGame& game, const vlmMove& move);
// Whether a record names real things: piles that exist, indexes within
// them, serials of cards. Damaged records are refused before any rule looks
// at them.
bool IsWellFormed(const vlmSolitaireGame& game, const vlmMove& move);
// KLUDGE foundationswap: two foundations holding one card each, each card
// of the other's base rank.
bool IsFoundationSwapPair(const vlmSolitaireGame& game, const vlmCardLocation& origin,
                          const vlmCardLocation& destination);

// The pile actions that are recorded as moves of kind 6.
bool IsRecordablePileAction(std::int32_t code);

// The rules of the matching games: kind 3 (one or two cards) and kind 4 (a
// group of up to 16).
bool IsPairLegal(vlmSolitaireGame& game, std::int32_t a, std::int32_t b);
bool IsGroupLegal(vlmSolitaireGame& game, std::int32_t count, const std::int32_t* serials);

} // namespace vlmRules
