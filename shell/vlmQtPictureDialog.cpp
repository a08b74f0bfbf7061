/*
 * Loads an interface picture, fixes the dialog's size to it and paints it as the background.
 */
#include "shell/vlmQtPictureDialog.h"

#include "shell/vlmPictureFile.h"

#include <QPainter>

vlmQtPictureDialog::vlmQtPictureDialog(QWidget* owner, const QString& caption, const QString& file,
                                       QSize fallback)
    : clDialog(owner, caption), picture_(vlmReadPictureFile(file)) {
    setFixedSize(HasPicture() ? picture_.size() : fallback);
}

// The picture goes down first, so whatever the base class paints lies over it.
void vlmQtPictureDialog::paintEvent(QPaintEvent* event) {
    if (HasPicture()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture_);
    }
    clDialog::paintEvent(event);
}
