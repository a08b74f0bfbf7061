/*
 * Gives dialogs their closing rules, buttons and first placement. The buttons made by MakeButtons
 * lead to accept and reject, which close the dialog only if the Ok or Cancel hook returns true;
 * otherwise it stays open. The first show places the window and calls Init, and later shows skip
 * both.
 */
#include "shell/clDialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

clDialog::clDialog(QWidget* owner, const QString& caption) : QDialog(owner) {
    setWindowTitle(caption);
    // A title and a close box only: a window manager would otherwise offer
    // minimise and maximise, which a modal question has no use for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

bool clDialog::Run() {
    return exec() == QDialog::Accepted;
}

void clDialog::Bind(QWidget* control, int number) {
    control->setObjectName(NameOf(number));
}

void clDialog::accept() {
    if (Ok()) QDialog::accept();
}

void clDialog::reject() {
    if (Cancel()) QDialog::reject();
}

QDialogButtonBox* clDialog::MakeButtons(const QString& okText, const QString& cancelText) {
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    Bind(ok, 1);
    ok->setDefault(true);
    if (!cancelText.isEmpty()) Bind(box->addButton(cancelText, QDialogButtonBox::RejectRole), 2);
    connect(box, &QDialogButtonBox::accepted, this, &clDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &clDialog::reject);
    return box;
}

void clDialog::CentreOverOwner() {
    // The size must be settled first, as the centring below works from rect().
    adjustSize();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (!owner || !owner->isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    if (!area.isValid()) return;
    QRect placed = rect();
    placed.moveCenter(area.center());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Right and bottom are limited before left and top, so a dialog too big for the screen
        // keeps its top left corner visible: 1200 wide on a screen of 0 to 1023, it moves to -176,
        // then back to 0.
        placed.moveRight(std::min(placed.right(), room.right()));
        placed.moveBottom(std::min(placed.bottom(), room.bottom()));
        placed.moveLeft(std::max(placed.left(), room.left()));
        placed.moveTop(std::max(placed.top(), room.top()));
    }
    move(placed.topLeft());
}

void clDialog::showEvent(QShowEvent* event) {
    if (!initialized_) {
        initialized_ = true;
        CentreOverOwner();
        Init();
    }
    QDialog::showEvent(event);
}

void clDialog::MakeToolbox() {
    setModal(false);
    // Qt deletes the dialog itself on closing, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}
