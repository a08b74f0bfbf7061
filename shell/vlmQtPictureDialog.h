#pragma once
// A dialog whose face is an interface picture: its client area is the
// picture's size and the picture is its whole background. Without the
// picture it keeps a plain face of the given size.

#include "shell/clDialog.h"

#include <QPixmap>

class vlmQtPictureDialog : public clDialog {
public:
    // `file`: the picture's path; `fallback`: the size without it.
    vlmQtPictureDialog(QWidget* owner, const QString& caption, const QString& file, QSize fallback);
    bool HasPicture() const { return !picture_.isNull(); }
    const QPixmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
