#pragma once
// The table in the window: shows the display's surface as it is (a QImage
// over our own pixels, no copy), repaints only what changed, scrolls a
// surface larger than the window with its scroll bars, and hands pointer
// and keys to the game screen. It works in device pixels, so a high-DPI
// screen gets the card size that fits its real pixels rather than small
// cards blown up.

#include "presentation/clDisplay.h"
#include "presentation/vlmGameScreen.h"

#include <QAbstractScrollArea>
#include <functional>

class vlmTableWidget : public QAbstractScrollArea {
public:
    // The display must outlive the widget.
    explicit vlmTableWidget(clDisplay& display, QWidget* parent = nullptr);

    // The screen the pointer and keys go to; null while no game is shown.
    void SetScreen(vlmGameScreen* screen);
    // Runs after every event handed on, once its damage is repainted (the
    // window refreshes its bars).
    void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    // Runs after each paint of the table (start-up timing waits for the first).
    void OnPainted(std::function<void()> painted) { painted_ = std::move(painted); }

    // The table area in device pixels.
    clRect TableArea() const;
    // Schedules the repaint of what changed on the surface since the last
    // call, then tells the window.
    void Flush();
    // The surface was re-made or scrolled: scroll bars and a full repaint.
    void Relayout();

protected:
    // A window without a saved placement shows a table area of 640 x 480.
    QSize viewportSizeHint() const override { return {640, 480}; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A pointer position in device pixels of the table area.
    QPoint DevicePoint(const QMouseEvent* event) const;
    void UpdateScrollBars();

    clDisplay& display_;
    vlmGameScreen* screen_ = nullptr;
    std::function<void()> changed_;
    std::function<void()> painted_;
    bool syncing_ = false; // the scroll bars are being set from the layout
};
