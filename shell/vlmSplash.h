#pragma once
// The splash picture of start-up: "splash.iface" centred on the screen,
// always on top, with the version written over it; it stays at least two
// seconds even when start-up is faster. Once painted, the window system
// keeps what it shows: the picture is let go and read again from its file
// only if the window is ever painted anew. A question that needs the player
// during start-up (the first player's name, a message) would sit under it
// where a window manager keeps it on top: the splash steps aside for any
// modal window.

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>

class vlmSplash : public QWidget {
public:
    static constexpr int kLeastMs = 2000;

    // Nothing is shown for a null picture (it could not be read). `file`
    // is where it was read from.
    vlmSplash(QPixmap picture, QString file);
    ~vlmSplash() override;
    bool IsValid() const { return valid_; }
    // Closes now, or as soon as it has been up for two seconds.
    void Finish();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap picture_;
    QString file_;
    bool valid_ = false;
    QElapsedTimer shown_;
};
