#include "tools/common/CardMeasure.h"

#include <algorithm>
#include <cmath>

namespace quillon::art {

namespace {

int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The run of ink that frames the whole card (its border line) or a speck of
// antialiasing is neither a pip nor an index.
bool Meaningful(const InkBox& box, int width, int height) {
    return box.Width() < width * 0.6 && box.Height() < height * 0.6 &&
           box.pixels >= std::max(3, width * height / 600);
}

// Some decks print the index in all four corners.
bool InIndexCorner(const InkBox& box, int width, int height) {
    const bool side = box.CentreX() < width * 0.22 || box.CentreX() > width * 0.78;
    const bool end = box.CentreY() < height * 0.33 || box.CentreY() > height * 0.67;
    return side && end;
}

bool Outside(const clImage& card, int x, int y) {
    return x < 0 || y < 0 || x >= card.Width() || y >= card.Height() || card.Pixel(x, y)[3] < 128;
}

// Ink of the card's outline: a pixel with the outside right beside it.
bool IsFrame(const clImage& card, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Outside(card, x + dx, y + dy)) return true;
    return false;
}

} // namespace

bool IsInk(const std::uint8_t* p) {
    if (p[3] < 128) return false;
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return lo < 190 || hi - lo > 60;
}

std::vector<InkBox> InkComponents(const clImage& card) {
    const int w = card.Width(), h = card.Height();
    // Frame pixels are marked seen from the start, so no run passes through them.
    std::vector<std::uint8_t> seen(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            seen[static_cast<size_t>(y) * w + x] = IsInk(card.Pixel(x, y)) && IsFrame(card, x, y);
    std::vector<InkBox> boxes;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[static_cast<size_t>(y) * w + x] || !IsInk(card.Pixel(x, y))) continue;
            InkBox box{x, y, x, y, 0};
            stack.assign(1, {x, y});
            seen[static_cast<size_t>(y) * w + x] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                ++box.pixels;
                box.left = std::min(box.left, px), box.right = std::max(box.right, px);
                box.top = std::min(box.top, py), box.bottom = std::max(box.bottom, py);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        std::uint8_t& mark = seen[static_cast<size_t>(ny) * w + nx];
                        if (mark || !IsInk(card.Pixel(nx, ny))) continue;
                        mark = 1;
                        stack.emplace_back(nx, ny);
                    }
            }
            boxes.push_back(box);
        }
    return boxes;
}

double InkCoverage(const clImage& card) {
    int opaque = 0, ink = 0;
    for (int y = 0; y < card.Height(); ++y)
        for (int x = 0; x < card.Width(); ++x) {
            const std::uint8_t* p = card.Pixel(x, y);
            if (p[3] < 128) continue;
            ++opaque;
            ink += IsInk(p);
        }
    return opaque ? static_cast<double>(ink) / opaque : 0;
}

PipMeasure MeasurePips(const clImage& card) {
    const int w = card.Width(), h = card.Height();
    std::vector<int> widths, heights;
    double lo = w, hi = 0;
    for (const InkBox& box : InkComponents(card)) {
        if (!Meaningful(box, w, h) || InIndexCorner(box, w, h)) continue;
        widths.push_back(box.Width());
        heights.push_back(box.Height());
        lo = std::min(lo, box.CentreX());
        hi = std::max(hi, box.CentreX());
    }
    PipMeasure m;
    m.count = static_cast<int>(widths.size());
    m.width = Median(widths);
    m.height = Median(heights);
    m.columnSpan = m.count ? hi - lo : 0;
    return m;
}

IndexMeasure MeasureIndex(const clImage& card) {
    const int w = card.Width(), h = card.Height();
    std::vector<InkBox> parts;
    for (const InkBox& box : InkComponents(card))
        if (box.pixels >= 2 && box.Width() < w * 0.6 && box.Height() < h * 0.6)
            parts.push_back(box);
    std::sort(parts.begin(), parts.end(),
              [](const InkBox& a, const InkBox& b) { return a.left < b.left; });
    // The index starts in the top-left corner, left of where any pip column
    // begins; its first figure is the highest ink there.
    const InkBox* first = nullptr;
    for (const InkBox& box : parts)
        if (box.left < w * 0.12 && box.top < h * 0.2 && (!first || box.top < first->top))
            first = &box;
    IndexMeasure m;
    if (!first) return m;
    // The rank's figures stand on one line beside each other ("10" is two);
    // the suit sign sits below them and pips stand further off.
    InkBox rank = *first;
    const int gap = std::max(2, w / 24);
    for (const InkBox& box : parts)
        if (&box != first && std::abs(box.top - rank.top) <= 2 && box.left > first->left &&
            box.left <= rank.right + gap && box.Height() * 2 > first->Height()) {
            rank.right = std::max(rank.right, box.right);
            rank.bottom = std::max(rank.bottom, box.bottom);
        }
    // The margin counts the whole index: figures and the suit sign under them.
    m.marginX = rank.left, m.marginY = rank.top;
    for (const InkBox& box : parts)
        if (box.top > rank.bottom && box.top <= rank.bottom + rank.Height() &&
            box.left <= rank.right && box.right >= rank.left)
            m.marginX = std::min(m.marginX, box.left);
    m.found = true;
    m.rankWidth = rank.Width();
    m.rankHeight = rank.Height();
    return m;
}

double Luminance(const std::uint8_t* p) {
    return 0.2126 * Linear(p[2]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[0]);
}

double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

SymbolContrast MeasureSymbol(const clImage& symbol, const clImage& table) {
    const int w = std::min(symbol.Width(), table.Width()),
              h = std::min(symbol.Height(), table.Height());
    // Per part (0 glyph, 1 frame) and tone (0 dark, 1 light): the contrast of
    // each inked pixel, drawn over the table, against the table itself.
    std::vector<double> ratios[2][2];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* s = symbol.Pixel(x, y);
            if (s[3] < 128) continue;
            const std::uint8_t* t = table.Pixel(x, y);
            std::uint8_t mixed[4];
            for (int c = 0; c < 3; ++c)
                mixed[c] = static_cast<std::uint8_t>((s[c] * s[3] + t[c] * (255 - s[3])) / 255);
            mixed[3] = 255;
            const bool inner = x >= w * 0.15 && x < w * 0.85 && y >= h * 0.15 && y < h * 0.85;
            const bool light = Luminance(s) >= 0.18;
            ratios[inner ? 0 : 1][light].push_back(ContrastRatio(Luminance(mixed), Luminance(t)));
        }
    double best[2] = {0, 0};
    for (int part = 0; part < 2; ++part) {
        const size_t all = ratios[part][0].size() + ratios[part][1].size();
        for (int tone = 0; tone < 2; ++tone) {
            // A tone that is only a sliver of the part (antialiased edges)
            // does not carry it.
            if (ratios[part][tone].size() * 100 < all * 15) continue;
            best[part] = std::max(best[part], Median(ratios[part][tone]));
        }
    }
    return {best[0], best[1]};
}

} // namespace quillon::art
