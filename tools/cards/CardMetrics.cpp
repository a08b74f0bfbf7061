#include "tools/cards/CardArt.h"

#include <cmath>

namespace quillon::art {

namespace {

// Hand-set measures for each native size; every small size is tuned on its own
// so its index stays legible. The index keeps 2 pixels or more from the edges
// and stays a narrow column in the corner, so the pips can be as large and
// stand as far apart as on a printed deck: the outer pip columns sit just
// clear of the index, and the pip rows reach to about a sixth of the height
// from either end.
const CardMetrics kStandard[] = {
    // w,   h,   radius, border, rank, suit, indexX, indexTop, pip, pipDx, pipTop
    {53, 72, 3.5, 1, 8, 6, 5.5, 2, 12, 11, 12},
    {71, 96, 4.5, 1, 11, 8, 6.5, 3, 19, 15, 16},
    {90, 120, 5.5, 1, 14, 10, 9, 4, 23, 19, 20.5},
    {120, 160, 7, 1, 18, 13, 11.5, 5, 30.5, 25.5, 27.5},
    {150, 200, 8.5, 1, 22, 16, 14, 6, 38, 32, 34.5},
    {225, 300, 12.5, 1.5, 33, 23, 21, 9, 57, 48, 51},
};

const CardMetrics kLargePrint[] = {
    {53, 72, 3.5, 1, 15, 10, 9.5, 3, 24, 0, 0},    {71, 96, 4.5, 1, 20, 13, 12.5, 4, 32, 0, 0},
    {90, 120, 5.5, 1, 25, 17, 15.5, 5, 40, 0, 0},  {120, 160, 7, 1, 33, 22, 20.5, 7, 54, 0, 0},
    {150, 200, 8.5, 1, 41, 28, 25.5, 8, 68, 0, 0}, {225, 300, 12.5, 1.5, 61, 42, 38, 12, 102, 0, 0},
};

} // namespace

const std::vector<QSize>& CardSizes() {
    static const std::vector<QSize> sizes = {{150, 200}, {120, 160}, {90, 120},
                                             {71, 96},   {53, 72},   {225, 300}};
    return sizes;
}

CardMetrics MetricsFor(CardLook look, QSize size) {
    const CardMetrics* table = look == CardLook::Standard ? kStandard : kLargePrint;
    for (int i = 0; i < 6; ++i)
        if (table[i].width == size.width() && table[i].height == size.height()) return table[i];
    // Any other size: scale the nearest-in-width measures.
    const CardMetrics* best = &table[0];
    for (int i = 1; i < 6; ++i)
        if (std::abs(table[i].width - size.width()) < std::abs(best->width - size.width()))
            best = &table[i];
    const double s = static_cast<double>(size.width()) / best->width;
    const double v = static_cast<double>(size.height()) / best->height;
    CardMetrics m = *best;
    m.width = size.width();
    m.height = size.height();
    m.radius *= s;
    m.rankHeight = std::round(m.rankHeight * s);
    m.suitHeight = std::round(m.suitHeight * s);
    m.indexCentreX *= s;
    m.indexTop *= v;
    m.pipHeight = std::round(m.pipHeight * s);
    m.pipDx *= s;
    m.pipTop *= v;
    return m;
}

} // namespace quillon::art
