#pragma once
// The game-wide settings a game definition gives besides its piles: how the
// deck is made, shuffled and dealt, and the codes of the goal and of the
// rules. The definition reader fills them; the game and its play rules only
// read them, so they are plain values with the initial state of a game that
// names nothing.

#include "engine/vlmDeckType.h"
#include "engine/vlmPileTable.h"
#include "engine/vlmRuleCodes.h"

#include <cstdint>

// CARDS and DEAL.
struct vlmTemplateSettings {
    std::int32_t cardCount = 52; // cards in play; fixed when the deck is created
    std::int32_t deckCount = 1;
    vlmDeckType deckType;
    bool freecellShuffle = false;
    bool swap = true;
    std::int32_t dealMethod = vlmDealMethod::standard;

    bool operator==(const vlmTemplateSettings&) const = default;
};

// What clicking the piles of one class runs (ACTION codes): `quick` on a pile
// that holds cards, `empty` on an empty one.
struct vlmClassActions {
    std::int32_t quick = vlmAction::none;
    std::int32_t empty = vlmAction::none;

    bool operator==(const vlmClassActions&) const = default;
};

// GOAL and RULES.
struct vlmRulesSettings {
    std::int32_t goalObject = vlmGoal::standard;
    std::int32_t scoring = vlmScoring::standard;
    std::int32_t autoplay = vlmAutoplay::none;
    std::int32_t forceAction = vlmForce::none;
    std::int32_t update = vlmUpdate::none;
    std::int32_t find = vlmFind::standard;
    std::int32_t legality = vlmLegality::standard;
    std::int32_t kludge = vlmKludge::none;

    std::int32_t symbolAction = vlmAction::none;
    std::int32_t symbolLimit = 0; // 0: the symbol action may run without end
    vlmClassActions stock;
    std::int32_t stockDealCount = 1; // cards one stock deal moves
    std::int32_t stockLimit = 0;     // redeals allowed; 0: none given
    vlmClassActions foundation;
    vlmClassActions tableau;
    vlmClassActions reserve;
    vlmClassActions waste;

    bool operator==(const vlmRulesSettings&) const = default;
};

// Everything a game definition yields: the settings and the piles with all
// their properties. A game takes it over whole when it is opened.
struct vlmGameDefinition {
    vlmTemplateSettings table;
    vlmRulesSettings rules;
    vlmPileTable piles;
};
