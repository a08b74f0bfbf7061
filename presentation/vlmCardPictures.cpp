/*
 * Chooses among the loaded pictures for a card or an empty pile, and makes the inverted and tinted
 * variants. Choosing returns pointers into the loaded sets, while vlmInverted returns a new image
 * and vlmTintInPlace changes its argument.
 */
#include "presentation/vlmCardPictures.h"

const clImage* vlmCardPicture(vlmLoadedCards& cards, int backIndex, const vlmCard& card) {
    if (card.faceDown) {
        const clImage* back = cards.backs.Image(backIndex);
        // A back index the loaded set does not have falls back to the first design.
        return back ? back : cards.backs.Image(0);
    }
    // Without a turned picture the upright face is used. RotatedImage may build its cache here, so
    // `cards` is not const.
    if (card.rotated)
        if (const clImage* turned = cards.faces.RotatedImage(card.face)) return turned;
    return cards.faces.Image(card.face);
}

const clImage* vlmMarkerPicture(const vlmLoadedCards& cards, int kind) {
    if (kind == vlmMarker::kNoMove) return cards.symbols.Image(vlmMarker::kBlank);
    if (kind < 0 || kind > vlmMarker::kLastSymbol) return nullptr;
    return cards.symbols.Image(kind);
}

bool vlmMarkerDarkened(int kind) {
    return kind == vlmMarker::kNoMove;
}

clImage vlmInverted(const clImage& picture) {
    clImage out = picture.Clone();
    for (int y = 0; y < out.Height(); ++y) {
        uint8_t* p = out.Row(y);
        // A pixel is 4 bytes; the fourth, alpha, is skipped.
        for (int x = 0; x < out.Width(); ++x, p += 4)
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(255 - p[c]);
    }
    return out;
}

void vlmTintInPlace(clImage& picture, uint32_t colour, uint8_t alpha) {
    // The tint goes into a copy because the untouched picture must still lie beneath it when the
    // two are blended.
    clImage tint = picture.Clone();
    tint.Tint(colour, alpha);
    picture.Blend(tint, 0, 0);
}
