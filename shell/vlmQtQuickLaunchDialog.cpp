/*
 * Shows a window of game buttons over a picture, with a check box that is kept in the options. The
 * constructor sizes the buttons from the picture's width and asks vlmQuickLaunchDialog where to
 * put them. A click closes the window and then calls the start function with the game's name. One
 * file-level pointer tracks the open window, so showing a new one first destroys the old.
 */
#include "shell/vlmQtQuickLaunchDialog.h"

#include "control/vlmQuickLaunchDialog.h"
#include "playerdata/vlmOptions.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

// A QPointer turns null by itself when the window is destroyed elsewhere, for instance along with
// its owner.
QPointer<vlmQtQuickLaunchDialog> quickLaunch;

// The size every button keeps: room for the longest text, with the font
// made smaller when three of them would not fit right of the emblem.
QSize ButtonSize(const std::vector<QPushButton*>& buttons, int pictureWidth) {
    const int room = (pictureWidth - vlmQuickLaunchDialog::kEmblemWidth - 4 * 4) / 3;
    QFont font = buttons.front()->font();
    for (;;) {
        QSize size;
        for (QPushButton* button : buttons) {
            button->setFont(font);
            size = size.expandedTo(button->sizeHint());
        }
        if (size.width() <= room || font.pointSizeF() <= 6)
            return {std::min(size.width(), room), size.height()};
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
}

} // namespace

vlmQtQuickLaunchDialog::vlmQtQuickLaunchDialog(const std::string& folder, vlmOptions& options,
                                               Start start, QWidget* owner)
    : vlmQtPictureDialog(owner, vlmQuickLaunchDialog::kCaption,
                         QString::fromStdString(folder) + "/quick.iface", {540, 310}),
      options_(options), start_(std::move(start)),
      check_(new QCheckBox(vlmQuickLaunchDialog::kCheckText, this)) {
    MakeToolbox();
    std::vector<QPushButton*> buttons;
    for (const vlmQuickButton& game : kQuickButtons) {
        auto* button = new QPushButton(game.game, this);
        Bind(button, game.control);
        // Keeps Enter from pressing a game button that merely has the focus.
        button->setAutoDefault(false);
        buttons.push_back(button);
        const std::string name = game.game;
        connect(button, &QPushButton::clicked, this, [this, name] {
            // Closed first, as Cancel closes it; the new game comes after.
            const Start startGame = start_;
            reject();
            if (startGame) startGame(name);
        });
    }
    const QSize size = ButtonSize(buttons, width());
    const auto places = vlmQuickLaunchDialog::ButtonPlaces(width(), size.width(), size.height());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(places[i].x, places[i].y, size.width(), size.height());
    Bind(check_, vlmQuickLaunchDialog::kCheckControl);
    check_->adjustSize();
    const auto place = vlmQuickLaunchDialog::CheckPlace(width(), check_->width());
    check_->move(place.x, place.y);
    // Without the picture the box starts unticked, whatever the option says.
    check_->setChecked(HasPicture() && options_.global.quick);
}

// Cancel comes here too, so both ways of closing store the box's state.
bool vlmQtQuickLaunchDialog::Ok() {
    options_.global.quick = check_->isChecked();
    return true;
}

vlmQtQuickLaunchDialog* vlmShowQuickLaunch(const std::string& folder, vlmOptions& options,
                                           vlmQtQuickLaunchDialog::Start start, QWidget* owner) {
    vlmCloseQuickLaunch();
    quickLaunch = new vlmQtQuickLaunchDialog(folder, options, std::move(start), owner);
    quickLaunch->show();
    return quickLaunch;
}

// Deleting does not go through Ok(), so the check box is not stored. The pointer is null
// afterwards, and a second call does nothing.
void vlmCloseQuickLaunch() {
    if (quickLaunch) delete quickLaunch.data();
}
