/*
 * Computes where the twelve buttons and the check box go, spreading them over the picture's width
 * right of the emblem.
 */
#include "control/vlmQuickLaunchDialog.h"

std::array<vlmPixelPoint, 12> vlmQuickLaunchDialog::ButtonPlaces(int pictureWidth, int bw, int bh) {
    const int left = kEmblemWidth;
    const int e = (pictureWidth - 3 * bw - left) / 4;
    const int l = (126 - 3 * bh) / 4;
    // Rows 1 and 2 hold three buttons; rows 3 to 5 two, centred between them.
    const int x3[3] = {left + e, left + 2 * e + bw, left + 3 * e + 2 * bw};
    // Half a button and gap further in than the rows of three: width 484 with 60-wide buttons
    // gives gaps of 35, columns 199, 294, 389 and pairs at 246, 341.
    const int g = left + e + (bw + e) / 2;
    const int x2[2] = {g, g + e + bw};
    const int y4 = 190 + (126 - 3 * bh) / 8;
    const int rowY[5] = {32 + l, 32 + 2 * l + bh, 32 + 3 * l + 2 * bh, y4, y4 + l + bh};

    std::array<vlmPixelPoint, 12> places{};
    for (int i = 0; i < 6; ++i) places[i] = {x3[i % 3], rowY[i / 3]};
    for (int i = 0; i < 6; ++i) places[6 + i] = {x2[i % 2], rowY[2 + i / 2]};
    return places;
}

vlmPixelPoint vlmQuickLaunchDialog::CheckPlace(int pictureWidth, int checkWidth) {
    return {kEmblemWidth + (pictureWidth - checkWidth - kEmblemWidth) / 2, kCheckY};
}
