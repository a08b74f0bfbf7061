/*
 * Loads faces, backs and symbols in that order, because the size and mask of the loaded faces
 * steer the other two groups. Each goes through LoadForSize, which picks one size variant of a
 * file. When a group fails, its choice and its list entry are switched to the default set before
 * the second try, so the caller finds both changed.
 */
#include "presentation/vlmLoadedCards.h"

#include <cstdint>

namespace {

// Loads the variant of `sizes` that suits `wanted` (see LoadCards).
bool LoadForSize(vlmCardCells& cells, const vlmCardSetInfo* entry,
                 const std::vector<vlmCardSize>& sizes, vlmCardSize wanted, int fixedVariant) {
    cells.Clear();
    if (!entry) return false;
    int count = static_cast<int>(sizes.size());
    // An index outside the list, such as the default -1, falls through to the choice by size.
    if (fixedVariant >= 0 && fixedVariant < count) return cells.Load(entry->file, fixedVariant);
    for (int i = 0; i < count; ++i)
        if (sizes[static_cast<size_t>(i)] == wanted) return cells.Load(entry->file, i);
    int largest = -1;
    // Starting at -1 lets even a zero area win, so largest stays -1 only for an empty list.
    int64_t largestArea = -1;
    for (int i = 0; i < count; ++i) {
        int64_t area =
            int64_t{sizes[static_cast<size_t>(i)].width} * sizes[static_cast<size_t>(i)].height;
        if (area > largestArea) largest = i, largestArea = area;
    }
    return largest >= 0 && cells.Load(entry->file, largest) &&
           cells.Rescale(wanted.width, wanted.height);
}

} // namespace

bool vlmLoadedCards::LoadCards(vlmCardSetList& list, vlmCardChoice& choice, vlmCardSize wanted,
                               int fixedVariant) {
    // A lambda, because the retry must read the sizes again after list.faces has changed.
    auto faceSizes = [&] {
        const auto* e = list.Entry(list.faces);
        return e ? e->faces : std::vector<vlmCardSize>{};
    };
    if (!LoadForSize(faces, list.Entry(list.faces), faceSizes(), wanted, fixedVariant)) {
        choice.cardset = kDefaultCardSet;
        list.faces = list.FindOrFirst(choice.cardset);
        LoadForSize(faces, list.Entry(list.faces), faceSizes(), wanted, fixedVariant);
    }
    vlmCardSize cell = faces.Loaded() ? faces.Size() : wanted;

    auto loadBacks = [&] {
        const vlmCardSetInfo* e = list.Entry(list.backs);
        if (!LoadForSize(backs, e, e ? e->backs : std::vector<vlmCardSize>{}, cell, -1))
            return false;
        if (faces.Loaded()) backs.TakeAlphaFrom(faces.Mask());
        // Checked against the file that loaded: with 5 cells, 4 is kept and 5 becomes 0.
        if (choice.cardback < 0 || choice.cardback >= backs.Cells()) choice.cardback = 0;
        return true;
    };
    if (!loadBacks()) {
        choice.backs = kDefaultCardSet;
        list.backs = list.FindOrFirst(choice.backs);
        loadBacks();
    }

    auto loadSymbols = [&] {
        const vlmCardSetInfo* e = list.Entry(list.symbols);
        if (!LoadForSize(symbols, e, e ? e->symbols : std::vector<vlmCardSize>{}, cell, -1))
            return false;
        if (faces.Loaded()) symbols.TakeAlphaFrom(faces.Mask());
        return true;
    };
    if (!loadSymbols()) {
        choice.symbols = kDefaultCardSet;
        list.symbols = list.FindOrFirst(choice.symbols);
        loadSymbols();
    }
    return faces.Loaded() && backs.Loaded() && symbols.Loaded();
}
