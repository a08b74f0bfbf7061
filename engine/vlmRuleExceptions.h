#pragma once
// The exceptions that FORCE actions and KLUDGE types make to the ordinary
// rules, as one record per code. Legality and the carrying out of card
// moves read these records instead of asking for codes one by one.

#include "engine/vlmCardLocation.h"
#include "engine/vlmGameEvents.h"
#include "engine/vlmLegality.h"

#include <cstdint>
#include <optional>

class vlmMove;
class vlmTable;

// Bit sets of pile types, for the origins a FORCE action lets cards come from.
constexpr std::uint32_t vlmTypeBit(std::int32_t pileType) {
    return pileType >= 0 && pileType < 32 ? 1u << pileType : 0u;
}

// The moves a FORCE action's fills make, which legality must admit even
// where the piles' own settings would not.
struct vlmForceRecord {
    std::int32_t code;
    // Origins from which cards may go into an empty tableau pile.
    std::uint32_t intoEmptyTableau = 0;
    // Origins from which cards may go onto any tableau pile.
    std::uint32_t ontoTableau = 0;
    // Origins from which cards may go onto any reserve.
    std::uint32_t ontoReserve = 0;
    // Whole-pile moves into an empty tableau pile from the neighbour on the
    // right (1) or on the left (-1); 0 for none.
    std::int32_t neighbour = 0;
    // A move of the action's own, beyond the sets above; null for none.
    bool (*ownMove)(const vlmTable& table, const vlmCardLocation& origin,
                    const vlmCardLocation& destination) = nullptr;
    // Cards the action takes out of play as one record; null for none.
    bool (*ownRemoval)(const vlmTable& table, const vlmMove& move) = nullptr;
};

// The record of a FORCE code; the record of "none" for codes outside the table.
const vlmForceRecord& vlmForceRecordOf(std::int32_t code);
// Whether the game's FORCE action admits a card move on its own.
bool vlmForceAllows(const vlmTable& table, const vlmCardLocation& origin,
                    const vlmCardLocation& destination);

// Whether the game's FORCE action takes out the cards of a value list.
bool vlmForceAllowsRemoval(const vlmTable& table, const vlmMove& move);

// What a KLUDGE type changes about card moves.
struct vlmKludgeRecord {
    std::int32_t code;
    // The card-move rule of the kludge, asked before the ordinary rule: a
    // verdict settles the move, nothing hands it on.
    std::optional<vlmVerdict> (*cardMoveRule)(const vlmTable& table, const vlmCardLocation& origin,
                                              const vlmCardLocation& destination,
                                              const vlmRules::DropSettings& settings) = nullptr;
    // A card move the kludge carries out its own way: recognised on the
    // table before it is made, carried out, and recognised from the record
    // alone afterwards (such moves are undone by rebuilding the position).
    bool (*isOwnCardMove)(const vlmTable& table, const vlmMove& move) = nullptr;
    bool (*carryOut)(vlmTable& table, const vlmMove& move, vlmMoveReason reason) = nullptr;
    bool (*wasOwnCardMove)(const vlmTable& table, const vlmMove& move) = nullptr;
    // A tableau-to-foundation move gives the first stock its redeals back.
    bool foundationMoveResetsRedeals = false;
};

// The record of a KLUDGE code; the record of "none" for codes outside the table.
const vlmKludgeRecord& vlmKludgeRecordOf(std::int32_t code);
