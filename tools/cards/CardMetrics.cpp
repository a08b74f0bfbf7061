#include <cmath>

#include "tools/cards/CardArt.h"

namespace quillon::art {

namespace {

// Hand-set measures for each native size; every small size is tuned on its own
// so its index stays legible.
const CardMetrics kStandard[] = {
    // w,   h,   radius, border, rank, suit, indexX, indexTop, pip, pipDx, pipTop
    {53, 72, 3.5, 1, 10, 7, 6.5, 3, 9, 8, 10},
    {71, 96, 4.5, 1, 12, 9, 9, 4, 11, 11, 13.5},
    {90, 120, 5.5, 1, 15, 11, 11.5, 5, 15, 14.5, 17},
    {120, 160, 7, 1, 19, 14, 15, 7, 20, 19.5, 23},
    {150, 200, 8.5, 1, 23, 17, 18.5, 8, 25, 24.5, 28.5},
    {225, 300, 12.5, 1.5, 34, 25, 27, 12, 37, 36.5, 42.5},
};

const CardMetrics kLargePrint[] = {
    {53, 72, 3.5, 1, 15, 10, 9.5, 3, 20, 0, 0},
    {71, 96, 4.5, 1, 20, 13, 12.5, 4, 27, 0, 0},
    {90, 120, 5.5, 1, 25, 17, 15.5, 5, 34, 0, 0},
    {120, 160, 7, 1, 33, 22, 20.5, 7, 46, 0, 0},
    {150, 200, 8.5, 1, 41, 28, 25.5, 8, 58, 0, 0},
    {225, 300, 12.5, 1.5, 61, 42, 38, 12, 86, 0, 0},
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
        if (std::abs(table[i].width - size.width()) < std::abs(best->width - size.width())) best = &table[i];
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
