/*
 * Compares table locations at two strengths, the whole place or just the pile, with the pile type
 * deciding which indexes count.
 */
#include "engine/vlmCardLocation.h"

#include "engine/vlmCodes.h"

bool vlmCardLocation::operator==(const vlmCardLocation& other) const {
    if (pileType != other.pileType) return false;
    if (pileType == vlmPileType::none) return true;
    if (pileType == vlmPileType::symbol) return pileIndex == other.pileIndex;
    if (pileType >= vlmPileType::stock && pileType <= vlmPileType::waste)
        return pileIndex == other.pileIndex && cardIndex == other.cardIndex;
    return false;
}

bool vlmCardLocation::SamePile(const vlmCardLocation& other) const {
    if (pileType != other.pileType) return false;
    // Type 0 fails IsValid, so leftover indexes cannot make two such locations differ.
    return !vlmPileType::IsValid(pileType) || pileIndex == other.pileIndex;
}
