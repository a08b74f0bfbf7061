/*
 * Finds the card or pile place under a point in two passes, both from the last pile to the first.
 */
#include "presentation/vlmHitTest.h"

namespace {

// Right and bottom edges are outside: x 10 with width 5 holds 10 to 14.
bool Holds(const clRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

} // namespace

vlmHit vlmHitTest(const vlmSolitaireGame& game, const vlmTableLayout& layout, int x, int y,
                  vlmHitPlaces places) {
    const auto piles = game.AllPiles();
    for (auto it = piles.rbegin(); it != piles.rend(); ++it) {
        vlmPile* pile = *it;
        for (std::int32_t i = pile->TopIndex(); i >= 0; --i) {
            const vlmCard* card = pile->At(i);
            if (card && Holds(layout.CardRect(*card), x, y)) return {pile, i};
        }
    }
    // Runs only after no card matched, so any card beats any place.
    for (auto it = piles.rbegin(); it != piles.rend(); ++it) {
        vlmPile* pile = *it;
        const bool counts = places == vlmHitPlaces::any || pile->Count() == 0;
        if (counts && Holds(layout.PileRect(*pile), x, y)) return {pile, -1};
    }
    return {};
}
