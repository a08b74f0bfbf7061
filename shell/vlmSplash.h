#pragma once
// The splash picture of start-up: "splash.iface" centred on the screen,
// always on top, with the version written over it; it stays at least two
// seconds even when start-up is faster.

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

class vlmSplash : public QWidget {
public:
    static constexpr int kLeastMs = 2000;

    // Nothing is shown for a null picture (it could not be read).
    explicit vlmSplash(QPixmap picture);
    bool IsValid() const { return !picture_.isNull(); }
    // Closes now, or as soon as it has been up for two seconds.
    void Finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QElapsedTimer shown_;
};
