#include "presentation/vlmPileSpread.h"

#include <algorithm>
#include <limits>

namespace {

// Spreads and ranges below this count as unset.
constexpr double kUnset = 0.01;
// The least step a squeezed card keeps, so a little of each still shows.
constexpr double kLeastStep = 0.025;

// The steps of a squeezed pile: d for face-down cards, u for the face-up
// cards beyond the shielded ones.
struct Steps {
    double down;
    double up;
};

Steps SqueezedSteps(const vlmPile& pile, int faceDown, int faceUp) {
    const int shielded = std::min(faceUp, std::max(pile.fullSpacing, 0));
    const double full = std::max(pile.spreadX, pile.spreadY);
    const double room = pile.maxLength - shielded * full;
    const int others = faceDown + faceUp - shielded;
    const double even = others > 0 ? room / others : std::numeric_limits<double>::infinity();
    if (even < kLeastStep) return {even, even};
    const double needed = (faceUp - shielded) * full; // the other face-up cards at full step
    if (room >= kLeastStep * faceDown + needed)
        return {faceDown > 0 ? (room - needed) / faceDown : full, full};
    if (faceUp == shielded) return {kLeastStep, full};
    return {kLeastStep, (room - kLeastStep * faceDown) / (faceUp - shielded)};
}

} // namespace

void vlmLayOutPile(vlmPile& pile) {
    const int n = pile.Count();
    const double dx = pile.spreadX, dy = pile.spreadY, range = pile.maxLength;
    const vlmCard& at = pile.anchor;
    const bool squeezed = n > 1 && range >= kUnset && (dx > range / n || dy > range / n);

    Steps steps{0.0, 0.0};
    int shielded = 0;
    if (squeezed) {
        int faceDown = 0;
        for (int i = 0; i < n; ++i) faceDown += pile.At(i)->faceDown ? 1 : 0;
        steps = SqueezedSteps(pile, faceDown, n - faceDown);
        shielded = std::max(pile.fullSpacing, 0);
    }

    double x = at.x, y = at.y;
    int faceUpSeen = 0;
    for (int i = 0; i < n; ++i) {
        vlmCard* card = pile.At(i);
        card->x = squeezed ? x : at.x + i * dx;
        card->y = squeezed ? y : at.y + i * dy;
        card->dx = at.dx + i * pile.spreadPixelsX;
        card->dy = at.dy + i * pile.spreadPixelsY;
        card->rotated = pile.rotated;
        if (!squeezed) continue;
        if (card->faceDown) {
            x += std::min(dx, steps.down);
            y += std::min(dy, steps.down);
        } else if (faceUpSeen++ < shielded) {
            x += dx;
            y += dy;
        } else {
            x += std::min(dx, steps.up);
            y += std::min(dy, steps.up);
        }
    }
    pile.compressed = squeezed;
    pile.arranged = true;
}
