#pragma once
// The help pages are ours and need no network: they open in the desktop's
// browser when it has one, and otherwise in a window of our own that
// follows their links. A page that is not there is said to be missing.

#include <QUrl>
#include <functional>

class QWidget;

namespace vlmHelpViewer {

// Whether the desktop names a program for web pages ($BROWSER, or the
// handler of text/html); asked once.
bool DesktopHasBrowser();

// Hands `url` to `browser` (which answers false when it could not start
// one); a local page goes to the program's own window when that fails, and
// a local page that is missing is told over `parent`.
void Open(const QUrl& url, const std::function<bool(const QUrl&)>& browser, QWidget* parent);

// The program's own help window, made on first use (tests look at it).
QWidget* Window();

} // namespace vlmHelpViewer
