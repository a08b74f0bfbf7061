/*
 * Draws the display's surface in a scroll area and passes mouse and key events to the game screen.
 * Qt's logical positions become device pixels on the way in, and damage becomes logical rectangles
 * on the way out. After handing an event on, a handler calls Flush, which schedules the repaint
 * and runs the changed callback. Resizes and scrolls reported by the screen go through Relayout,
 * which sets the scroll bars and repaints everything. The layout holds the scroll position and the
 * bars mirror it.
 */
#include "shell/vlmTableWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

// Keys that pass their key number, as the characters with those codes.
struct vlmKeyNumber {
    int qtKey;
    int code;
};
constexpr vlmKeyNumber kKeyNumbers[] = {
    {Qt::Key_Clear, 12}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},  {Qt::Key_Left, 37},   {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},  {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},   {Qt::Key_Backspace, 8},
};

} // namespace

vlmTableWidget::vlmTableWidget(clDisplay& display, QWidget* parent)
    : QAbstractScrollArea(parent), display_(display) {
    // Moves arrive with no button held too, so the screen hears of a pointer that only passes over
    // the table.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void vlmTableWidget::SetScreen(vlmGameScreen* screen) {
    screen_ = screen;
    if (screen_) {
        screen_->Input().SetDoubleClickTime(QApplication::doubleClickInterval());
        // The callback holds this widget, so the screen must not report a scroll after the widget
        // is gone.
        screen_->OnScrolled([this] { Relayout(); });
        screen_->SetTableArea(TableArea());
    }
    Relayout();
}

clRect vlmTableWidget::TableArea() const {
    const qreal ratio = devicePixelRatioF();
    return {0, 0, static_cast<int>(std::lround(viewport()->width() * ratio)),
            static_cast<int>(std::lround(viewport()->height() * ratio))};
}

QPoint vlmTableWidget::DevicePoint(const QMouseEvent* event) const {
    // Rounding down keeps the point in the pixel it lies over: at a ratio of 1.5 a logical x of 5
    // gives 7.5, which is pixel 7.
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(event->position().x() * ratio)),
            static_cast<int>(std::floor(event->position().y() * ratio))};
}

void vlmTableWidget::Flush() {
    const clRect damage = display_.TakeDamage();
    if (!damage.Empty()) {
        const clRect window = display_.Layout().SurfaceToWindow(damage);
        const qreal ratio = devicePixelRatioF();
        // Rounds outwards so that partly touched logical pixels are repainted too. At a ratio of
        // 1.5, damage at x = 10 with width 10 covers 6.67 to 13.33, giving left 6 and right 14.
        const int left = static_cast<int>(std::floor(window.x / ratio));
        const int top = static_cast<int>(std::floor(window.y / ratio));
        const int right = static_cast<int>(std::ceil((window.x + window.width) / ratio));
        const int bottom = static_cast<int>(std::ceil((window.y + window.height) / ratio));
        viewport()->update(QRect(left, top, right - left, bottom - top));
    }
    // Runs without damage as well, so a change that drew nothing still reaches the window.
    if (changed_) changed_();
}

void vlmTableWidget::UpdateScrollBars() {
    const vlmTableLayout& layout = display_.Layout();
    const clRect area = layout.TableArea();
    // Setting a range or a value can make Qt call scrollContentsBy. Without the flag, bars that
    // are only half updated would be written back into the layout.
    syncing_ = true;
    horizontalScrollBar()->setRange(0, layout.ScrollRangeX());
    horizontalScrollBar()->setPageStep(std::max(area.width, 1));
    horizontalScrollBar()->setSingleStep(vlmTableLayout::kScrollLine);
    horizontalScrollBar()->setValue(layout.ScrollX());
    verticalScrollBar()->setRange(0, layout.ScrollRangeY());
    verticalScrollBar()->setPageStep(std::max(area.height, 1));
    verticalScrollBar()->setSingleStep(vlmTableLayout::kScrollLine);
    verticalScrollBar()->setValue(layout.ScrollY());
    syncing_ = false;
}

void vlmTableWidget::Relayout() {
    UpdateScrollBars();
    // The full repaint below covers the damage gathered so far, so it is taken and dropped; the
    // next Flush would otherwise schedule it again.
    display_.TakeDamage();
    viewport()->update();
    if (changed_) changed_();
}

void vlmTableWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (screen_)
        screen_->SetTableArea(TableArea());
    else if (display_.Surface().Valid())
        display_.Relayout(TableArea());
    Relayout();
}

void vlmTableWidget::scrollContentsBy(int, int) {
    if (syncing_) return;
    // The absolute bar positions are used rather than the deltas, so the layout and the bars
    // cannot drift apart.
    display_.Layout().ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

void vlmTableWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const clImage& surface = display_.Surface();
    if (!surface.Valid()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // Our rows are stored bottom-up: the image over them stands on its
    // head, and the painter turns it back while copying, in device pixels.
    const QImage image(surface.Pixels(), surface.Width(), surface.Height(),
                       static_cast<qsizetype>(surface.Stride()), QImage::Format_RGB32);
    const qreal ratio = devicePixelRatioF();
    const vlmTableLayout& layout = display_.Layout();
    const int height = surface.Height();
    // For a point the last call applies first: flip, shift, then scale to logical units. With a
    // height of 600 and ScrollY of 100, stored edge 500 goes to -500 + 600 - 100 = 0, the top of
    // the viewport.
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(-layout.ScrollX(), height - layout.ScrollY());
    painter.scale(1, -1);
    for (const QRect& logical : event->region()) {
        const int x = static_cast<int>(std::floor(logical.x() * ratio)) + layout.ScrollX();
        const int y = static_cast<int>(std::floor(logical.y() * ratio)) + layout.ScrollY();
        // The far edge is rounded up by itself, not the width: at a ratio of 1.5, a logical x of 1
        // and width of 1 cover 1.5 to 3, so unscrolled x is 1 and w is 2.
        const int w = static_cast<int>(std::ceil((logical.x() + logical.width()) * ratio)) +
                      layout.ScrollX() - x;
        const int h = static_cast<int>(std::ceil((logical.y() + logical.height()) * ratio)) +
                      layout.ScrollY() - y;
        // Counts the rows from the bottom: with height 600, y = 100 and h = 50, the source starts
        // at 600 - 100 - 50 = 450.
        const QRect source = QRect(x, height - y - h, w, h).intersected(image.rect());
        if (!source.isEmpty()) painter.drawImage(source.topLeft(), image, source);
    }
    if (painted_) painted_();
}

void vlmTableWidget::mousePressEvent(QMouseEvent* event) {
    if (!screen_) return;
    const QPoint at = DevicePoint(event);
    vlmTableInput& input = screen_->Input();
    switch (event->button()) {
    case Qt::LeftButton:
        input.LeftDown(at.x(), at.y(), static_cast<std::int64_t>(event->timestamp()),
                       event->modifiers().testFlag(Qt::AltModifier));
        break;
    case Qt::RightButton:
        input.RightDown(at.x(), at.y());
        break;
    case Qt::MiddleButton:
        input.MiddleDown();
        break;
    default:
        return;
    }
    Flush();
}

// Qt sends the second press of a double click as an event of its own,
// having applied the system's double-click time and distance.
void vlmTableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second press of another button counts as a plain press, so fast right clicks are not
    // lost.
    if (!screen_ || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    const QPoint at = DevicePoint(event);
    screen_->Input().LeftDown(at.x(), at.y(), static_cast<std::int64_t>(event->timestamp()),
                              event->modifiers().testFlag(Qt::AltModifier), true);
    Flush();
}

void vlmTableWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!screen_ || event->button() != Qt::LeftButton) return;
    const QPoint at = DevicePoint(event);
    screen_->Input().LeftUp(at.x(), at.y());
    Flush();
}

void vlmTableWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!screen_) return;
    const QPoint at = DevicePoint(event);
    screen_->PointerMoved(at.x(), at.y(), event->buttons().testFlag(Qt::LeftButton));
    Flush();
}

void vlmTableWidget::keyPressEvent(QKeyEvent* event) {
    if (!screen_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int code = 0;
    for (const vlmKeyNumber& key : kKeyNumbers)
        if (key.qtKey == event->key()) code = key.code;
    const QString text = event->text();
    // Characters 33 to 126 pass as their own code, while a key from the table keeps its number.
    // The two overlap: Left and the percent sign both arrive as 37.
    if (code == 0 && text.size() == 1 && text[0].unicode() > 32 && text[0].unicode() < 127)
        code = text[0].unicode();
    if (code == 0) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    screen_->Input().KeyTyped(code);
    Flush();
}
