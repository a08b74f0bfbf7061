#pragma once
// Measures of card pictures as a player sees them: how large the pips are,
// how much of the card is inked, how tall the corner index stands and how far
// from the edge, and how well a pile symbol stands out from the table under
// it. The comparison tool prints them for our sets beside other decks; the
// tests hold the shipped sets to them. Plain C++ on clImage.

#include "lib/clImage.h"

#include <vector>

namespace quillon::art {

struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive
    int pixels = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
};

// An opaque pixel that is not paper: dark, or clearly coloured.
bool IsInk(const std::uint8_t* bgra);

// The 8-connected runs of ink, each as its bounding box. The card's frame
// (ink next to the transparent outside or the picture's edge) is left out,
// so an index set close to a rounded corner is not swallowed by the border
// line it touches.
std::vector<InkBox> InkComponents(const clImage& card);

// Share of the card's opaque pixels that are ink (0..1).
double InkCoverage(const clImage& card);

struct PipMeasure {
    int count = 0;             // pips found outside the corner indices
    int width = 0, height = 0; // median pip box
    double columnSpan = 0;     // between the outermost pip centres, across
};
PipMeasure MeasurePips(const clImage& card);

struct IndexMeasure {
    bool found = false; // no index in the top-left corner (some decks print it elsewhere)
    int rankHeight = 0, rankWidth = 0; // the top-left rank figures together
    int marginX = 0, marginY = 0;      // from the card's edges to the nearest index ink
};
IndexMeasure MeasureIndex(const clImage& card);

// WCAG relative luminance of a colour and the contrast ratio of two.
double Luminance(const std::uint8_t* bgra);
double ContrastRatio(double luminanceA, double luminanceB);

struct SymbolContrast {
    double glyph = 0; // the sign in the middle; 0 when the cell has none
    double frame = 0; // the outline of the pile place; 0 when there is none
};
// `symbol` drawn over `table` (both the same size). Each part counts by the
// better of its dark and its light tone, so a light sign with a dark rim
// reads on light and dark tables alike.
SymbolContrast MeasureSymbol(const clImage& symbol, const clImage& table);

} // namespace quillon::art
