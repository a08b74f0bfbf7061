/*
 * Shows a help page by the first means that works: the caller's browser function, then, for a
 * local file, a single text window kept in gWindow. Open checks a local file before either is
 * tried, so a missing page ends in a message and not in an empty browser. DesktopHasBrowser stands
 * apart from Open: it only answers a question about the desktop.
 */
#include "shell/vlmHelpViewer.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTextBrowser>
#include <QUrlQuery>

namespace vlmHelpViewer {
namespace {

QTextBrowser* gWindow = nullptr;

QTextBrowser& TheWindow() {
    if (!gWindow) {
        gWindow = new QTextBrowser;
        // The window survives its closing, which keeps gWindow valid: the next Open shows the same
        // object again.
        gWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        // A help page left open does not keep the program running.
        gWindow->setAttribute(Qt::WA_QuitOnClose, false);
        gWindow->setWindowTitle("Quillon Help");
        gWindow->setOpenLinks(true);
        gWindow->setOpenExternalLinks(false);
        gWindow->resize(720, 560);
        // The title follows the page shown.
        QObject::connect(gWindow, &QTextBrowser::sourceChanged, gWindow, [] {
            const QString title = gWindow->documentTitle();
            gWindow->setWindowTitle(title.isEmpty() ? QString("Quillon Help") : title);
        });
    }
    return *gWindow;
}

} // namespace

bool DesktopHasBrowser() {
    // The static initialiser runs once, so a later change of the desktop's settings goes
    // unnoticed. The first call can block for about four seconds, two for the start and two for
    // the end of the query.
    static const bool has = [] {
        if (!qEnvironmentVariableIsEmpty("BROWSER")) return true;
        QProcess query;
        query.start("xdg-mime", {"query", "default", "text/html"});
        if (!query.waitForStarted(2000) || !query.waitForFinished(2000)) return false;
        // Exit code 0 with no output means that no handler is set, so both are tested.
        return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
    }();
    return has;
}

void Open(const QUrl& url, const std::function<bool(const QUrl&)>& browser, QWidget* parent) {
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        QMessageBox::warning(parent, "Quillon",
                             "The page \"" + url.toLocalFile() +
                                 "\" cannot be opened: it is not in the program's help folder.");
        return;
    }
    // An empty function and an answer of false both fall through to the program's own means.
    if (browser && browser(url)) return;
    if (!url.isLocalFile()) {
        QMessageBox::warning(parent, "Quillon",
                             "No web browser could be started for \"" + url.toString() + "\".");
        return;
    }
    QTextBrowser& window = TheWindow();
    // The query only tags the page for a web server; the file is the page.
    QUrl page = url;
    page.setQuery(QUrlQuery());
    window.setSource(page);
    window.show();
    window.raise();
    window.activateWindow();
}

QWidget* Window() {
    return &TheWindow();
}

} // namespace vlmHelpViewer
