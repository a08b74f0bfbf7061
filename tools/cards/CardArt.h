#pragma once
// Painting of every picture of a card set — faces, the outline mask, backs
// and pile symbols — natively at each size, so small cards get their own
// index and pip sizes instead of being shrunk from large ones.

#include <QImage>
#include <QSize>
#include <vector>

namespace quillon::art {

enum class CardLook {
    Standard,   // corner indices and full pip layouts
    LargePrint, // big corner indices and one large centre symbol
};

// Measures of one card size, in pixels.
struct CardMetrics {
    int width = 0;
    int height = 0;
    double radius = 0;     // corner rounding
    double border = 1;     // outline width
    double rankHeight = 0; // cap height of the corner rank
    double suitHeight = 0; // height of the corner suit symbol
    double indexCentreX = 0;
    double indexTop = 0;
    double pipHeight = 0;
    double pipDx = 0;        // from the centre line to the outer pip columns
    double pipTop = 0;       // centre of the top pip row from the card's top
    bool fourColour = false; // suit inks: clubs green and diamonds blue
};

// The five standard sizes, largest first, then the large master picture that
// the program rescales for sizes of its own.
const std::vector<QSize>& CardSizes();
CardMetrics MetricsFor(CardLook look, QSize size);

// face: 0..51 clubs, diamonds, hearts, spades ace to king; 52 and 53 the
// jokers; 54 the no-card picture.
QImage PaintFace(CardLook look, const CardMetrics& m, int face);
// White card outline on black; alpha follows the outline with soft edges.
QImage PaintMask(const CardMetrics& m);

int BackDesignCount();
QImage PaintBack(const CardMetrics& m, int design);

// Pile markers: 0 no deal, 1 redeal, 2 blank, 3..15 ace..king, 16 nothing,
// 17 faint blank, 18 nothing, 19 and 20 blank.
int SymbolCount();
QImage PaintSymbol(CardLook look, const CardMetrics& m, int code);

} // namespace quillon::art
