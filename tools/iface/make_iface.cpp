// quillon-make-iface DATA_DIR: writes the interface pictures (*.iface), the
// default table background "quillon.png", the pictures in "images/" and the
// program's icon in the icon theme's layout ("icons/hicolor/NxN/apps").

#include "tools/common/ArtSupport.h"
#include "tools/iface/Interface.h"
#include "tools/iface/Textures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace quillon::art;

// Returns 2 for wrong usage, 1 when the fonts are missing or a picture cannot be written, and 0 on
// success. The first failed write ends the run and leaves the files already written in place.
int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform when constructed.
    // Offscreen lets the tool run without a display, and a value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication is built, because that removes the options Qt recognises from
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-make-iface DATA_DIR\n");
        return 2;
    }
    // The fonts must be loaded before the table below is built, since building it already draws
    // all its pictures.
    if (!LoadFonts()) {
        std::fprintf(stderr,
                     "quillon-make-iface: the DejaVu fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Creates the data directory too if needed. The result is not checked here; a failure shows up
    // at the first save.
    QDir().mkpath(dir + "/images");
    enum class Kind { png, jpeg, bmp };
    struct Output {
        const char* name;
        QImage image;
        Kind kind;
    };
    // The splash and the tool-bar strip are read at every start, before the
    // window shows: uncompressed, they take a copy instead of a decode.
    const Output outputs[] = {
        {"quillon.iface", InterfaceSheet(), Kind::bmp},
        {"splash.iface", Splash(), Kind::bmp},
        {"about.iface", AboutFace(), Kind::png},
        {"help.iface", HelpFace(), Kind::png},
        {"quick.iface", QuickFace(), Kind::png},
        {"quillon.png", Felt(QColor(28, 116, 64), 256, 1), Kind::png},
        {"images/blue-felt.png", Felt(QColor(30, 74, 132), 256, 2), Kind::png},
        {"images/red-felt.png", Felt(QColor(128, 28, 36), 256, 3), Kind::png},
        {"images/slate.png", Slate(256, 4), Kind::png},
        {"images/linen.png", Linen(QColor(222, 212, 188), 256, 5), Kind::png},
        {"images/oak.jpg", Wood(QColor(196, 150, 96), QColor(150, 100, 56), 256, 6), Kind::jpeg},
        {"images/walnut.jpg", Wood(QColor(118, 78, 50), QColor(72, 44, 28), 256, 7), Kind::jpeg},
    };
    for (const Output& o : outputs) {
        const QString path = dir + "/" + o.name;
        const bool ok = o.kind == Kind::jpeg  ? SaveJpeg(o.image, path, 90)
                        : o.kind == Kind::bmp ? SaveBmp(o.image, path)
                                              : SavePng(o.image, path);
        if (!ok) {
            std::fprintf(stderr, "quillon-make-iface: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    for (int size : kProgramIconSizes) {
        // Both %2 markers take the size, so 48 gives "icons/hicolor/48x48/apps".
        const QString folder = QString("%1/icons/hicolor/%2x%2/apps").arg(dir).arg(size);
        QDir().mkpath(folder);
        if (!SavePng(ProgramIcon(size), folder + "/quillon.png")) {
            std::fprintf(stderr, "quillon-make-iface: cannot write the %d-pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
