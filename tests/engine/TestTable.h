#pragma once
// A hand-arranged table for rule tests, written the way the table dump reads:
//
//   vlmTestTable t("T0: 9S 8H | T1: [KS] 7D | F0: | R0/1:");
//
// Entries are separated by '|' or new lines. Each names a pile by type letter
// (S F T R W Y) and index, optionally "/capacity", and lists its cards bottom
// to top: "7D" face up, "[7D]" face down and blocked (as dealt face down),
// "7D*" face up but blocked. Ranks A 2..9 T J Q K, suits C D H S. Piles a
// layout skips (T3 when only T0 and T5 are named) exist with their class
// defaults. Steps use the command-line form: "T0>F1" moves the top card of
// T0, "T0:3>T5" the run from card 3; the destination index is the pile's
// count unless given as "T5:2".

#include "engine/vlmSolitaireGame.h"

#include <memory>
#include <string>
#include <string_view>

class vlmTestTable {
public:
    explicit vlmTestTable(std::string_view layout, const vlmRulesSettings& rules = {},
                          std::int32_t decks = 1);

    vlmSolitaireGame& game() { return *game_; }
    // "T0"; fails the test (and returns the work pile) for a pile that does not exist.
    vlmPile& operator[](std::string_view name);
    // The card at position i of a pile ("T0", 0 = bottom; -1 = top).
    vlmCard& card(std::string_view pile, std::int32_t i = -1);

    // The record of a step; kind 0 when the step does not parse.
    vlmMove Move(std::string_view step);
    bool Legal(std::string_view step) { return game_->IsMoveLegal(Move(step)); }
    // The rule that refuses a step; none for a legal one.
    vlmRefusal Refusal(std::string_view step) { return game_->Check(Move(step)).refusal; }
    // Carries a legal step out the way the game does (PerformMove, which
    // ends with UpdatePiles); false when refused.
    bool Play(std::string_view step) { return game_->PerformMove(Move(step)); }

    // "9S 8H*" with face-down cards in brackets and blocked ones starred, as above.
    std::string Cards(std::string_view pile);

private:
    std::unique_ptr<vlmSolitaireGame> game_;
};
