// quillon-make-cards LOOK OUT.cards [--png DIR]
// Paints a whole card set (faces, backs, symbols at every size) and writes it
// as a card-set file. LOOK is "standard", "largeprint" or "fourcolour" (the
// standard faces with green clubs and blue diamonds). With --png, the
// face, back and symbol sheets of each size are also saved as PNG pictures
// for looking at.

#include "presentation/clChunk.h"
#include "presentation/vlmCardSetWriter.h"
#include "tools/cards/CardArt.h"
#include "tools/common/ArtSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

using namespace quillon::art;

namespace {

// One size variant before it is written: the sheet and where its cells lie.
struct Sheet {
    std::vector<std::pair<int, int>> positions;
    clImage picture;
};

// Faces in suit rows of thirteen; the mask, the jokers and the no-card
// picture in a fifth row, so the sheet reads like a laid-out deck.
Sheet FaceSheet(CardLook look, const CardMetrics& m) {
    Sheet s;
    s.picture.Create(13 * m.width, 5 * m.height);
    s.positions.emplace_back(0, 4 * m.height);
    for (int face = 0; face < 55; ++face) {
        const int column = face < 52 ? face % 13 : face - 51;
        const int row = face < 52 ? face / 13 : 4;
        s.positions.emplace_back(column * m.width, row * m.height);
    }
    s.picture.Copy(ToImage(PaintMask(m), false), s.positions[0].first, s.positions[0].second);
    for (int face = 0; face < 55; ++face) {
        const auto [x, y] = s.positions[static_cast<size_t>(face) + 1];
        s.picture.Copy(ToImage(PaintFace(look, m, face)), x, y);
    }
    return s;
}

template <typename Paint>
Sheet CellSheet(const CardMetrics& m, int cells, int columns, Paint paint) {
    Sheet s;
    s.positions = vlmCardSetWriter::Grid(cells, columns, m.width, m.height);
    s.picture.Create(columns * m.width, (cells + columns - 1) / columns * m.height);
    for (int i = 0; i < cells; ++i)
        s.picture.Copy(ToImage(paint(i)), s.positions[static_cast<size_t>(i)].first,
                       s.positions[static_cast<size_t>(i)].second);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--png") == 0)) {
        std::fprintf(
            stderr,
            "usage: quillon-make-cards standard|largeprint|fourcolour OUT.cards [--png DIR]\n");
        return 2;
    }
    const bool fourColour = std::strcmp(argv[1], "fourcolour") == 0;
    const bool standard = fourColour || std::strcmp(argv[1], "standard") == 0;
    if (!standard && std::strcmp(argv[1], "largeprint") != 0) {
        std::fprintf(stderr, "quillon-make-cards: unknown look '%s'\n", argv[1]);
        return 2;
    }
    if (!LoadFonts()) {
        std::fprintf(stderr,
                     "quillon-make-cards: the DejaVu fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }
    const CardLook look = standard ? CardLook::Standard : CardLook::LargePrint;
    const QString pngDir = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (!pngDir.isEmpty()) QDir().mkpath(pngDir);

    vlmCardSetWriter writer;
    writer.AddVersion(1, 0);
    writer.AddDescription(fourColour ? "Quillon Four Colour"
                          : standard ? "Quillon Standard"
                                     : "Quillon Large Print");
    writer.AddLevel(1);
    writer.AddType(1); // every picture carries its own soft-edged alpha
    bool written = true;
    auto add = [&](uint32_t kind, const CardMetrics& m, const Sheet& s, const char* name) {
        written = writer.AddVariant(kind, m.width, m.height, s.positions, s.picture) && written;
        if (!pngDir.isEmpty())
            SavePng(ToQImage(s.picture),
                    pngDir + QString("/%1-%2x%3.png").arg(name).arg(m.width).arg(m.height));
    };
    std::vector<std::pair<CardMetrics, Sheet>> backs, symbols;
    for (const QSize& size : CardSizes()) {
        CardMetrics m = MetricsFor(look, size);
        m.fourColour = fourColour;
        add(vlmChunkType::faces, m, FaceSheet(look, m), "faces");
        backs.emplace_back(
            m, CellSheet(m, BackDesignCount(), 5, [&](int i) { return PaintBack(m, i); }));
        symbols.emplace_back(
            m, CellSheet(m, SymbolCount(), 7, [&](int i) { return PaintSymbol(look, m, i); }));
    }
    for (const auto& [m, s] : backs) add(vlmChunkType::backs, m, s, "backs");
    for (const auto& [m, s] : symbols) add(vlmChunkType::symbols, m, s, "symbols");
    if (!written || !writer.Save(argv[2])) {
        std::fprintf(stderr, "quillon-make-cards: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
