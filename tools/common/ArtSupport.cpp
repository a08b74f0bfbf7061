/*
 * Gives the picture tools their fonts, file output and pixel conversion. LoadFonts fills a table
 * of family names that ArtFont reads later, so it belongs before any drawing of text. The save
 * functions encode the whole picture in memory and then hand the bytes to one atomic write.
 * ToImage and ToQImage convert between Qt's packed pixels and the BGRA bytes of clImage, and
 * ToImage can also spread colour into transparent areas.
 */
#include "tools/common/ArtSupport.h"

#include "lib/clBmp.h"
#include "lib/clFile.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QHash>

namespace quillon::art {

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Family names by Face value, shared by LoadFonts and ArtFont and created on first use.
QHash<int, QString>& Families() {
    static QHash<int, QString> families;
    return families;
}

// Encoding goes to memory first, so a picture that fails to encode returns false before the file
// at `path` is touched.
bool SaveEncoded(const QImage& image, const QString& path, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return false;
    return cl::WriteFileAtomic(path.toStdString(),
                               std::string_view(bytes.constData(), bytes.size()));
}

} // namespace

// Needs a running QGuiApplication, as Qt's font database does. It stops at the first font that
// fails, and faces registered before that stay in the table.
bool LoadFonts() {
    struct Entry {
        Face face;
        const char* file;
    };
    const Entry entries[] = {{Face::Sans, "DejaVuSans.ttf"},
                             {Face::SansBold, "DejaVuSans-Bold.ttf"},
                             {Face::SansCondensedBold, "DejaVuSansCondensed-Bold.ttf"},
                             {Face::Serif, "DejaVuSerif.ttf"},
                             {Face::SerifBold, "DejaVuSerif-Bold.ttf"}};
    for (const Entry& e : entries) {
        int id = QFontDatabase::addApplicationFont(QString(kFontFolder) + e.file);
        if (id < 0) return false;
        QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (names.isEmpty()) return false;
        // The name is taken from the font file itself, and ArtFont looks it up by the same integer
        // key.
        Families()[static_cast<int>(e.face)] = names.first();
    }
    return true;
}

QFont ArtFont(Face face, double pixelSize) {
    // A face that was never registered falls back to the plain family name, which Qt then matches
    // against whatever fonts it knows.
    QFont font(Families().value(static_cast<int>(face), "DejaVu Sans"));
    // Rounds to the nearest whole pixel, so 12.5 gives 13, and keeps at least 1 because Qt rejects
    // a pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
    font.setBold(face == Face::SansBold || face == Face::SansCondensedBold ||
                 face == Face::SerifBold);
    // The condensed file shares the family name "DejaVu Sans"; only its
    // width class picks it out of the family.
    if (face == Face::SansCondensedBold) font.setStretch(QFont::SemiCondensed);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool SavePng(const QImage& image, const QString& path) {
    // A quality of -1 selects Qt's default setting for the format.
    return SaveEncoded(image, path, "PNG", -1);
}

bool SaveJpeg(const QImage& image, const QString& path, int quality) {
    return SaveEncoded(image.convertToFormat(QImage::Format_RGB32), path, "JPEG", quality);
}

bool SaveBmp(const QImage& image, const QString& path) {
    const std::vector<std::uint8_t> bytes =
        clEncodeBmp(ToImage(image, false), image.hasAlphaChannel() ? 32 : 24);
    // No bytes means the encoding failed, so nothing is written.
    if (bytes.empty()) return false;
    return cl::WriteFileAtomic(
        path.toStdString(),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

clImage ToImage(const QImage& source, bool bleed) {
    // This format has straight alpha, so premultiplied colours are divided back out here, and each
    // row can be read as packed QRgb values.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    clImage picture;
    // Without pixels there is nothing to write into, so the picture is returned before the loops
    // reach for its memory.
    if (!picture.Create(image.width(), image.height())) return picture;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(qBlue(row[x]));
            p[1] = static_cast<std::uint8_t>(qGreen(row[x]));
            p[2] = static_cast<std::uint8_t>(qRed(row[x]));
            p[3] = static_cast<std::uint8_t>(qAlpha(row[x]));
        }
    }
    if (!bleed) return picture;
    // A few passes of spreading colour outward into the transparent border
    // are enough: only pixels next to an edge ever meet a resampling kernel.
    std::vector<std::uint8_t> known(static_cast<size_t>(w) * h);
    // Any alpha above zero counts as known, so even the faintest edge pixel keeps its own colour
    // and passes it on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            known[static_cast<size_t>(y) * w + x] = picture.Pixel(x, y)[3] != 0;
    // Each pass moves the colour out by one pixel, diagonals included, so four passes reach four
    // pixels from the visible shape. Pixels further out keep the colour they had.
    for (int pass = 0; pass < 4; ++pass) {
        // Newly filled pixels are marked in a copy and count only from the next pass. Marking them
        // in `known` directly would let colour run right and down across the picture within a
        // single pass.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* q = picture.Pixel(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                }
                // No known neighbour yet: the pixel waits for a later pass, and the division below
                // is never by zero.
                if (n == 0) continue;
                std::uint8_t* p = picture.Pixel(x, y);
                // Takes the plain average of the known neighbours, so blues of 200 and 101 give
                // 150. Alpha is left at zero, and the pixel stays invisible.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / n);
                next[static_cast<size_t>(y) * w + x] = 1;
            }
        }
        known.swap(next);
    }
    return picture;
}

QImage ToQImage(const clImage& image) {
    QImage out(image.Width(), image.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.Height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            // qRgba takes red first while the bytes are stored blue first, hence the reversed
            // indices.
            row[x] = qRgba(p[2], p[1], p[0], p[3]);
        }
    }
    return out;
}

} // namespace quillon::art
