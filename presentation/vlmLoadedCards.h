#pragma once
// The faces, backs and symbols loaded for the current card size.

#include "presentation/vlmCardSet.h"
#include "presentation/vlmCardSetList.h"

class vlmLoadedCards {
public:
    // (Re)loads the three groups from the chosen files for cells of `wanted`:
    // a face variant of exactly that size unscaled, else the largest one
    // (first of equal area) rescaled; a fixed variant index, when it exists,
    // unscaled. Backs and symbols follow the size of the loaded faces the
    // same way and take the face mask's outline when their type is 0. A
    // group that fails resets its option to "quillon.cards" and is loaded
    // once more from that file; if that fails too it stays without pictures.
    // True when all three groups are loaded.
    bool LoadCards(vlmCardSetList& list, vlmCardChoice& choice, vlmCardSize wanted,
                   int fixedVariant = -1);

    vlmCardSet faces;
    vlmCardBacks backs;
    vlmCardSymbols symbols;
};
