/*
 * Shows a frameless start-up picture and takes it away again. The constructor sizes and centres
 * the window, shows it, starts the clock and filters the application's events. The filter hides
 * the window when a modal window appears, and Finish closes it once its least time has passed.
 * Painting reads the picture from its file when an earlier paint has let it go.
 */
#include "shell/vlmSplash.h"

#include "shell/vlmPictureFile.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
constexpr const char* kVersionText = "Version 4.40";
constexpr int kTextX = 156, kTextY = 84, kTextPixels = 20;
} // namespace

vlmSplash::vlmSplash(QPixmap picture, QString file)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)), file_(std::move(file)), valid_(!picture_.isNull()) {
    // Closing hides the window but does not delete the object, which stays with its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!valid_) return;
    setFixedSize(picture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    shown_.start();
    qApp->installEventFilter(this);
}

vlmSplash::~vlmSplash() {
    qApp->removeEventFilter(this);
}

bool vlmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched != this && isVisible()) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget->isWindow() && widget->isModal()) {
            hide();
            qApp->removeEventFilter(this);
        }
    }
    return false;
}

void vlmSplash::Finish() {
    if (!isVisible()) return;
    // The main window has just been shown: the splash stays in front of it.
    raise();
    // After 1500 ms on screen 500 are left and the timer closes it then; after 2300 ms the result
    // is -300 and it closes at once. As the timer's context, a splash destroyed earlier is not
    // called.
    const qint64 left = kLeastMs - shown_.elapsed();
    if (left <= 0)
        close();
    else
        QTimer::singleShot(static_cast<int>(left), this, &QWidget::close);
}

void vlmSplash::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) picture_ = vlmReadPictureFile(file_);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kTextPixels);
    painter.setFont(font);
    painter.setClipRect(kTextX, 0, width() - kTextX, height());
    // The text's top-left at (156, 84) over a two-step black shadow.
    const int baseline = kTextY + painter.fontMetrics().ascent();
    painter.setPen(Qt::black);
    painter.drawText(kTextX + 2, baseline + 2, kVersionText);
    painter.drawText(kTextX + 1, baseline + 1, kVersionText);
    painter.setPen(Qt::white);
    painter.drawText(kTextX, baseline, kVersionText);
    picture_ = QPixmap();
}
