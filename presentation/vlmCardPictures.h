#pragma once
// How a card and a pile's empty place look: which picture of the loaded
// sets, and the pictures made from them - inverted for a selected card,
// tinted for a completed pile or a pile that takes no cards, with the pile's
// key label.

#include "engine/vlmCard.h"
#include "lib/clImage.h"
#include "presentation/vlmLoadedCards.h"

#include <cstdint>

// Empty-pile marker kinds beyond the symbol pictures.
namespace vlmMarker {
inline constexpr int kBlank = 2; // symbol picture of a blank place
inline constexpr int kLastSymbol = 15;
inline constexpr int kNone = 16;   // nothing at all
inline constexpr int kNoMove = 17; // the blank place, darkened
inline constexpr uint8_t kNoMoveAlpha = 128;
} // namespace vlmMarker

// The picture of a card in its state: the back design for a face-down card
// (upright even in a sideways pile), else its face, turned for a sideways
// pile. Null when the sets hold none.
const clImage* vlmCardPicture(vlmLoadedCards& cards, int backIndex, const vlmCard& card);

// The picture an empty-pile marker kind stamps, or null for none (16, 18
// and unknown kinds). Kind 17 gives the blank symbol; it is darkened.
const clImage* vlmMarkerPicture(const vlmLoadedCards& cards, int kind);
bool vlmMarkerDarkened(int kind);

// A copy with every red, green and blue value replaced by 255 minus it;
// alpha, and so transparent corners, kept.
clImage vlmInverted(const clImage& picture);
// Blends over `picture` a copy of it in which every pixel takes `colour`
// (0xBBGGRR) and alpha * its own alpha / 255, so the outline is kept.
void vlmTintInPlace(clImage& picture, uint32_t colour, uint8_t alpha);
