// quillon-compare-cards DATA_DIR OUT_DIR
// Prints, for our card sets and for the default decks of two other solitaire
// programs (rendered from their installed SVG files, which are read here and
// nowhere else), the pip size, ink coverage, index height and margin at
// 71 x 96 and 53 x 72, and the contrast of our pile symbols on every shipped
// background and on plain colours. Writes OUT_DIR/cards-compare.png (the
// decks side by side) and OUT_DIR/symbols-compare.png (our symbols on every
// table) for a person to look at.

#include "presentation/vlmCardSet.h"
#include "tools/common/ArtSupport.h"
#include "tools/common/CardMeasure.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace quillon::art;

namespace {

// The order of both tables is fixed by the face numbering: face / 13 picks the suit and face % 13
// the rank. SvgDeck joins the same words into SVG element ids, with "1" for the ace, so respelling
// one of them makes that lookup fail.
const char* const kSuitName[] = {"club", "diamond", "heart", "spade"};
const char* const kRankName[] = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                 "8", "9", "10", "jack", "queen", "king"};

// One deck that can paint face k (0..51: clubs, diamonds, hearts, spades,
// ace to king) at a given size.
struct Deck {
    std::string name;
    // An empty result means the deck has no picture for that face or size, and callers must test
    // for it. Decks are copied into vectors, so whatever this function captures has to be
    // copyable.
    std::function<std::optional<clImage>(int face, int width, int height)> face;
};

std::optional<clImage> FromSvg(QSvgRenderer& svg, const QString& id, int width, int height) {
    if (!svg.elementExists(id)) return std::nullopt;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the element is drawn over
    // it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The element is stretched to the whole rectangle whatever its own proportions, so decks with
    // other card shapes are still measured in the same box.
    svg.render(&p, id, QRectF(0, 0, width, height));
    // Painting has to end before the pixels are read by the conversion below.
    p.end();
    return ToImage(image, false);
}

std::optional<Deck> SvgDeck(const std::string& name, const QString& file, bool suitFirst) {
    // The renderer is held by a shared pointer because the lambda outlives this call and
    // std::function needs a copyable capture. Copies of the Deck then share one parsed file.
    auto svg = std::make_shared<QSvgRenderer>(file);
    if (!svg->isValid()) return std::nullopt;
    Deck deck;
    deck.name = name;
    deck.face = [svg, suitFirst](int face, int w, int h) {
        // Face 32 gives 32 / 13 = 2, "heart", and 32 % 13 = 6, "7". The id is "heart_7" with
        // suitFirst and "7_heart" without.
        const QString suit = kSuitName[face / 13], rank = kRankName[face % 13];
        return FromSvg(*svg, suitFirst ? suit + "_" + rank : rank + "_" + suit, w, h);
    };
    return deck;
}

std::optional<Deck> OurDeck(const std::string& dataDir, const std::string& file) {
    const std::string path = dataDir + "/" + file;
    auto info = ReadInfo(path);
    if (!info) return std::nullopt;
    // Loaded sets are cached by width and height, and the cache is shared by copies of the Deck.
    // The sizes loaded for PrintFaces are thus still there when SideBySide asks for them.
    auto sets = std::make_shared<std::map<std::pair<int, int>, std::shared_ptr<vlmCardSet>>>();
    Deck deck;
    deck.name = info->description;
    deck.face = [sets, info = *info, path](int face, int w, int h) -> std::optional<clImage> {
        auto& slot = (*sets)[{w, h}];
        // The slot is filled on the first request for a size and stays non-null even when the file
        // lists no such size, so the search through info.faces is not repeated for the other
        // faces.
        if (!slot) {
            slot = std::make_shared<vlmCardSet>();
            for (size_t i = 0; i < info.faces.size(); ++i)
                if (info.faces[i] == vlmCardSize{w, h}) slot->Load(path, static_cast<int>(i));
        }
        const clImage* image = slot->Image(face);
        if (!image) return std::nullopt;
        // The set in the cache keeps its own picture; the caller gets a clone it can hold on to.
        return image->Clone();
    };
    return deck;
}

void PrintFaces(const std::vector<Deck>& decks) {
    std::printf("Faces (pips: median box of the pips outside the corners; span: between the outer "
                "pip columns)\n");
    std::printf("(coverage: all 52 faces / the pip cards 2-10 / the court cards)\n");
    std::printf("%-30s %-6s %-9s %-9s %-6s %-17s %-9s %-8s %-7s\n", "deck", "size", "7H pip",
                "10D pip", "span", "coverage %", "index 7", "index 10", "margin");
    for (const Deck& deck : decks)
        for (auto [w, h] : {std::pair{71, 96}, {53, 72}}) {
            // Face 26 + 6 is the seven of hearts and 13 + 9 the ten of diamonds, the samples for
            // the pip and index columns. Without both, the row is reported as not available.
            auto seven = deck.face(26 + 6, w, h), ten = deck.face(13 + 9, w, h);
            if (!seven || !ten) {
                std::printf("%-30s %dx%d  (not available)\n", deck.name.c_str(), w, h);
                continue;
            }
            double coverage = 0, pips = 0, courts = 0;
            // The margin starts at the card width as an upper bound and shrinks as indexes are
            // found. marginFace remembers which face set it, for the name at the end of the row.
            int margin = w, marginFace = 0;
            for (int face = 0; face < 52; ++face) {
                auto image = deck.face(face, w, h);
                if (!image) continue;
                // Dividing while adding turns the sums into means: 52 faces in all, 4 suits of 9
                // pip cards make 36, and 4 suits of 3 courts make 12. Aces count towards the first
                // figure alone.
                const double ink = InkCoverage(*image);
                coverage += ink / 52;
                if (face % 13 >= 10)
                    courts += ink / 12;
                else if (face % 13 >= 1)
                    pips += ink / 36;
                const IndexMeasure index = MeasureIndex(*image);
                // The smaller of the two margins counts. On a tie the earlier face keeps the
                // record, because the test is strict.
                if (index.found && std::min(index.marginX, index.marginY) < margin)
                    margin = std::min(index.marginX, index.marginY), marginFace = face;
            }
            const PipMeasure p7 = MeasurePips(*seven), p10 = MeasurePips(*ten);
            const IndexMeasure i7 = MeasureIndex(*seven), i10 = MeasureIndex(*ten);
            // The coverage figures are fractions until here and become percentages. The last field
            // joins rank and suit without a space, so face 22 reads "10diamond".
            std::printf(
                "%-30s %dx%-3d %2dx%-6d %2dx%-6d %-6.1f %4.1f/%4.1f/%4.1f   %-9d %2dx%-6d %d px "
                "(%s%s)\n",
                deck.name.c_str(), w, h, p7.width, p7.height, p10.width, p10.height, p7.columnSpan,
                coverage * 100, pips * 100, courts * 100, i7.rankHeight, i10.rankWidth,
                i10.rankHeight, margin, kRankName[marginFace % 13], kSuitName[marginFace / 13]);
        }
}

// The table under a pile: the background tiled from the top-left, as the
// program lays it, at the given offset.
clImage TableUnder(const clImage& background, int x, int y, int w, int h) {
    clImage table;
    table.Create(w, h);
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            // The modulo repeats the picture in both directions, so x and y may lie beyond its
            // edges, but the background must not be empty and the offsets must not be negative.
            // With an 8 pixel wide tile, x = 213 starts at column 5.
            const std::uint8_t* s =
                background.Pixel((x + tx) % background.Width(), (y + ty) % background.Height());
            // A pixel is four bytes, copied as they are, alpha included.
            std::copy(s, s + 4, table.Pixel(tx, ty));
        }
    return table;
}

struct Table {
    std::string name;
    clImage picture;
};

std::vector<Table> Tables(const std::string& dataDir) {
    std::vector<Table> tables;
    // Sorting by name keeps the rows of the report and of the symbol sheet in the same order from
    // run to run.
    QStringList files =
        QDir(QString::fromStdString(dataDir + "/images")).entryList(QDir::Files, QDir::Name);
    for (const QString& f : files) {
        Table t{"images/" + f.toStdString(), {}};
        // A file that does not load as a picture is left out, so the list holds usable
        // backgrounds.
        if (t.picture.LoadFile(dataDir + "/images/" + f.toStdString()))
            tables.push_back(std::move(t));
    }
    Table start{"quillon.png", {}};
    if (start.picture.LoadFile(dataDir + "/quillon.png")) tables.push_back(std::move(start));
    // The colours carry alpha in the top byte and red in the lowest: 0xFF0000FF is red and
    // 0xFFFF0000 is blue.
    const std::pair<const char*, uint32_t> solids[] = {
        {"solid red", 0xFF0000FF},   {"solid green", 0xFF00FF00}, {"solid blue", 0xFFFF0000},
        {"solid white", 0xFFFFFFFF}, {"solid black", 0xFF000000}, {"table green", 0xFF008000}};
    for (auto [name, colour] : solids) {
        Table t{name, {}};
        // A small square is enough for a plain colour, since TableUnder tiles it to the size it
        // needs.
        t.picture.Create(8, 8);
        t.picture.Fill(colour);
        tables.push_back(std::move(t));
    }
    return tables;
}

// The lowest contrast of the symbols over the table at a few places.
double WorstOver(const vlmCardSymbols& symbols, const clImage& background, bool frame,
                 int* worstCell) {
    // The start value lies far above a real contrast ratio, so the first cell measured replaces it
    // and sets worstCell.
    double worst = 1e9;
    const int w = symbols.Width(), h = symbols.Height();
    // Three offsets are tried because a patterned background differs from place to place: its
    // corner, its middle, and a point three symbols across and one down, which is (213, 96) for 71
    // x 96.
    for (auto [x, y] :
         {std::pair{0, 0}, {background.Width() / 2, background.Height() / 2}, {w * 3, h}}) {
        const clImage table = TableUnder(background, x, y, w, h);
        for (int cell = 0; cell <= 15; ++cell) {
            // Cell 2 is left out for the signs but still measured for the outline.
            if (cell == 2 && !frame) continue; // the blank marker has no sign
            const SymbolContrast c = MeasureSymbol(*symbols.Image(cell), table);
            const double value = frame ? c.frame : c.glyph;
            if (value < worst) worst = value, *worstCell = cell;
        }
    }
    return worst;
}

void PrintSymbols(const std::string& dataDir, const std::vector<std::string>& files,
                  const std::vector<Table>& tables) {
    std::printf("\nSymbols: lowest contrast of the signs (cells 0, 1, 3-15) and of the pile "
                "outline, 3 places each\n");
    for (const std::string& file : files) {
        auto info = ReadInfo(dataDir + "/" + file);
        if (!info) continue;
        for (size_t i = 0; i < info->symbols.size(); ++i) {
            // Just the two sizes used in the face table are measured; symbols of other sizes in
            // the file are passed over.
            if (!(info->symbols[i] == vlmCardSize{71, 96}) &&
                !(info->symbols[i] == vlmCardSize{53, 72}))
                continue;
            vlmCardSymbols symbols;
            if (!symbols.Load(dataDir + "/" + file, static_cast<int>(i))) continue;
            for (const Table& t : tables) {
                // WorstOver writes through its pointer without a null test, so the outline pass
                // needs a variable too, though its cell is not printed.
                int glyphCell = 0, frameCell = 0;
                const double glyph = WorstOver(symbols, t.picture, false, &glyphCell);
                const double frame = WorstOver(symbols, t.picture, true, &frameCell);
                std::printf("%-20s %dx%-3d %-22s sign %5.2f : 1 (cell %2d)   outline %5.2f : 1%s\n",
                            file.c_str(), symbols.Width(), symbols.Height(), t.name.c_str(), glyph,
                            glyphCell, frame, glyph < 3 || frame < 3 ? "   BELOW 3 : 1" : "");
            }
        }
    }
}

QImage SideBySide(const std::vector<Deck>& decks) {
    // The samples are, in order, the ace of spades, seven of hearts, ten of diamonds, nine and
    // jack of clubs, queen of hearts, king of spades, king of diamonds and five of spades.
    const int faces[] = {13 * 3 + 0, 26 + 6, 13 + 9, 8, 10, 26 + 11, 39 + 12, 13 + 12, 39 + 4};
    const int label = 190, gap = 6;
    // A row holds the large card, a gap, the small card and two more gaps: 96 + 72 + 18 = 186
    // pixels.
    const int rowHeight = 96 + 72 + 3 * gap;
    QImage sheet(label + std::size(faces) * (71 + gap) + gap,
                 static_cast<int>(decks.size()) * rowHeight + gap, QImage::Format_ARGB32);
    sheet.fill(QColor(0, 110, 50));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    p.setFont(ArtFont(Face::SansBold, 13));
    for (size_t d = 0; d < decks.size(); ++d) {
        const int top = static_cast<int>(d) * rowHeight + gap;
        p.drawText(QRect(gap, top, label - gap, 96), Qt::AlignVCenter | Qt::TextWordWrap,
                   QString::fromStdString(decks[d].name));
        for (size_t i = 0; i < std::size(faces); ++i) {
            const int x = label + static_cast<int>(i) * (71 + gap);
            // A face the deck lacks leaves its place bare, and the others keep their columns, so
            // decks can still be compared straight down.
            if (auto big = decks[d].face(faces[i], 71, 96)) p.drawImage(x, top, ToQImage(*big));
            if (auto small = decks[d].face(faces[i], 53, 72))
                p.drawImage(x, top + 96 + gap, ToQImage(*small));
        }
    }
    return sheet;
}

QImage SymbolSheet(const std::string& dataDir, const std::vector<Table>& tables) {
    vlmCardSymbols symbols;
    auto info = ReadInfo(dataDir + "/quillon.cards");
    // If the file cannot be read or has no 71 x 96 symbols, nothing is loaded and the sheet shows
    // the bare tables.
    if (info)
        for (size_t i = 0; i < info->symbols.size(); ++i)
            if (info->symbols[i] == vlmCardSize{71, 96})
                symbols.Load(dataDir + "/quillon.cards", static_cast<int>(i));
    const int cells[] = {0, 1, 2, 3, 12, 13, 14, 15};
    const int label = 150, gap = 6;
    QImage sheet(label + std::size(cells) * (71 + gap),
                 static_cast<int>(tables.size()) * (96 + gap) + gap, QImage::Format_ARGB32);
    sheet.fill(QColor(60, 60, 60));
    QPainter p(&sheet);
    p.setFont(ArtFont(Face::SansBold, 12));
    p.setPen(Qt::white);
    for (size_t t = 0; t < tables.size(); ++t) {
        const int top = static_cast<int>(t) * (96 + gap) + gap;
        p.drawText(QRect(gap, top, label - gap, 96), Qt::AlignVCenter | Qt::TextWordWrap,
                   QString::fromStdString(tables[t].name));
        // One strip of table runs behind the whole row, so the background also shows in the gaps
        // between the symbols.
        const QImage table =
            ToQImage(TableUnder(tables[t].picture, 0, 0, std::size(cells) * (71 + gap), 96));
        p.drawImage(label, top, table);
        if (!symbols.Loaded()) continue;
        for (size_t i = 0; i < std::size(cells); ++i)
            p.drawImage(label + static_cast<int>(i) * (71 + gap), top,
                        ToQImage(*symbols.Image(cells[i])));
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    // The platform has to be chosen before QGuiApplication is built. Offscreen lets the tool run
    // without a display, while a value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // QGuiApplication takes the options it knows out of argc and argv, so the count is tested
    // after it is built.
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillon-compare-cards DATA_DIR OUT_DIR\n");
        return 2;
    }
    // Fonts can be loaded once the application object exists, and must be before the sheets draw
    // their labels.
    LoadFonts();
    const std::string dataDir = argv[1];
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outDir);

    const std::vector<std::string> ours = {"quillon.cards", "largeprint.cards", "fourcolour.cards"};
    std::vector<Deck> decks;
    for (const std::string& file : ours)
        if (auto deck = OurDeck(dataDir, file)) decks.push_back(*deck);
    const struct {
        const char* name;
        const char* file;
        bool suitFirst;
    } peers[] = {
        {"aisleriot (bonded)", "/usr/share/aisleriot/cards/bonded.svgz", true},
        {"kpat (Oxygen Air)", "/usr/share/carddecks/svg-oxygen-air/oxygen-air.svgz", false}};
    for (const auto& peer : peers) {
        // A peer deck that is not installed gets a message and is left out; the comparison goes on
        // with the rest.
        if (auto deck = SvgDeck(peer.name, peer.file, peer.suitFirst))
            decks.push_back(*deck);
        else
            std::printf("%s: %s is not installed (apt-get install aisleriot kpat)\n", peer.name,
                        peer.file);
    }

    PrintFaces(decks);
    const std::vector<Table> tables = Tables(dataDir);
    PrintSymbols(dataDir, ours, tables);

    const QString cardsSheet = outDir + "/cards-compare.png",
                  symbolsSheet = outDir + "/symbols-compare.png";
    // The second sheet is neither drawn nor saved when the first cannot be written. Either failure
    // gives exit code 1, while wrong arguments give 2.
    if (!SavePng(SideBySide(decks), cardsSheet) ||
        !SavePng(SymbolSheet(dataDir, tables), symbolsSheet)) {
        std::fprintf(stderr, "quillon-compare-cards: cannot write the sheets in %s\n", argv[2]);
        return 1;
    }
    std::printf("\n%s\n%s\n", cardsSheet.toLocal8Bit().constData(),
                symbolsSheet.toLocal8Bit().constData());
    return 0;
}
