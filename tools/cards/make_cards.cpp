// quillon-make-cards LOOK OUT.cards [--png DIR]
// Paints a whole card set (faces, backs, symbols at every size) and writes it
// as a card-set file. LOOK is "standard" or "largeprint". With --png, the
// face, back and symbol sheets of each size are also saved as PNG pictures
// for looking at.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "lib/clFile.h"
#include "tools/cards/CardArt.h"
#include "tools/cards/CardPackage.h"
#include "tools/common/ArtSupport.h"

using namespace quillon::art;

namespace {

// Faces in suit rows of thirteen; the mask, the jokers and the no-card
// picture in a fifth row, so the sheet reads like a laid-out deck.
Variant FaceVariant(CardLook look, const CardMetrics& m, QImage* sheet) {
    Variant v;
    v.kind = VariantKind::Faces;
    v.cellWidth = m.width;
    v.cellHeight = m.height;
    v.picture = Picture(13 * m.width, 5 * m.height);
    v.positions.emplace_back(0, 4 * m.height);
    for (int face = 0; face < 55; ++face) {
        const int column = face < 52 ? face % 13 : face - 51;
        const int row = face < 52 ? face / 13 : 4;
        v.positions.emplace_back(column * m.width, row * m.height);
    }
    Blit(v.picture, ToPicture(PaintMask(m), false), v.positions[0].first, v.positions[0].second);
    for (int face = 0; face < 55; ++face) {
        const auto [x, y] = v.positions[static_cast<size_t>(face) + 1];
        Blit(v.picture, ToPicture(PaintFace(look, m, face)), x, y);
    }
    if (sheet) {
        *sheet = QImage(v.picture.bgra.data(), v.picture.width, v.picture.height, QImage::Format_ARGB32).copy();
    }
    return v;
}

template <typename Paint>
Variant CellVariant(VariantKind kind, const CardMetrics& m, int cells, int columns, Paint paint,
                    QImage* sheet) {
    Variant v;
    v.kind = kind;
    v.cellWidth = m.width;
    v.cellHeight = m.height;
    v.positions = GridPositions(cells, columns, m.width, m.height);
    v.picture = Picture(columns * m.width, (cells + columns - 1) / columns * m.height);
    for (int i = 0; i < cells; ++i)
        Blit(v.picture, ToPicture(paint(i)), v.positions[static_cast<size_t>(i)].first,
             v.positions[static_cast<size_t>(i)].second);
    if (sheet) {
        *sheet = QImage(v.picture.bgra.data(), v.picture.width, v.picture.height, QImage::Format_ARGB32).copy();
    }
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--png") == 0)) {
        std::fprintf(stderr, "usage: quillon-make-cards standard|largeprint OUT.cards [--png DIR]\n");
        return 2;
    }
    const bool standard = std::strcmp(argv[1], "standard") == 0;
    if (!standard && std::strcmp(argv[1], "largeprint") != 0) {
        std::fprintf(stderr, "quillon-make-cards: unknown look '%s'\n", argv[1]);
        return 2;
    }
    if (!LoadFonts()) {
        std::fprintf(stderr, "quillon-make-cards: the DejaVu fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }
    const CardLook look = standard ? CardLook::Standard : CardLook::LargePrint;
    const QString pngDir = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (!pngDir.isEmpty()) QDir().mkpath(pngDir);

    CardPackage package;
    package.AddVersion(1, 0);
    package.AddDescription(standard ? "Quillon Standard" : "Quillon Large Print");
    package.AddLevel(1);
    package.AddType(1); // every picture carries its own soft-edged alpha
    std::vector<Variant> backs, symbols;
    for (const QSize& size : CardSizes()) {
        const CardMetrics m = MetricsFor(look, size);
        const QString tag = QString("%1x%2").arg(m.width).arg(m.height);
        QImage sheet;
        QImage* keep = pngDir.isEmpty() ? nullptr : &sheet;
        package.AddVariant(FaceVariant(look, m, keep));
        if (keep) SavePng(sheet, pngDir + "/faces-" + tag + ".png");
        backs.push_back(CellVariant(VariantKind::Backs, m, BackDesignCount(), 5,
                                    [&](int i) { return PaintBack(m, i); }, keep));
        if (keep) SavePng(sheet, pngDir + "/backs-" + tag + ".png");
        symbols.push_back(CellVariant(VariantKind::Symbols, m, SymbolCount(), 7,
                                      [&](int i) { return PaintSymbol(look, m, i); }, keep));
        if (keep) SavePng(sheet, pngDir + "/symbols-" + tag + ".png");
    }
    for (const Variant& v : backs) package.AddVariant(v);
    for (const Variant& v : symbols) package.AddVariant(v);
    if (!cl::WriteFileAtomic(argv[2], package.Bytes())) {
        std::fprintf(stderr, "quillon-make-cards: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
