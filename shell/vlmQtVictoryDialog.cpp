#include "shell/vlmQtVictoryDialog.h"

#include "control/vlmGameSession.h"
#include "shell/vlmQtSelectGameDialog.h"
#include "shell/vlmQtStatisticsDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor FromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

vlmQtVictoryDialog::vlmQtVictoryDialog(const vlmStatistics& statistics, bool showDates,
                                       bool climbMode, std::int32_t number,
                                       std::function<void()> stamp, QWidget* owner)
    : clDialog(owner, climbMode ? "Victory" : "Results"),
      model_(statistics, showDates, climbMode, number, ticks_, std::move(stamp)) {
    setWindowTitle(vlmVictoryDialog::kCaption);
    // Only the face is green: the lists, tabs and buttons keep their usual
    // colours, and the dialog has no static text of its own to whiten.
    QPalette green = palette();
    green.setColor(QPalette::Window, FromBgr(vlmVictoryDialog::kBackground));
    setPalette(green);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new vlmQtReportLists(model_, this), 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    using B = vlmVictoryDialog::Button;
    if (model_.IsResults()) {
        row->addWidget(AddButton(B::newGame, "&New"));
        row->addWidget(AddButton(B::next, "Ne&xt"));
        row->addWidget(AddButton(B::previous, "&Previous"));
        row->addWidget(AddButton(B::exitGame, "&Exit"));
        row->addStretch(1);
        // The number group keeps the usual colours, as a panel on the green.
        auto* group = new QGroupBox("&Select Game", this);
        Bind(group, 1028);
        QPalette plain = group->palette();
        plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        group->setPalette(plain);
        group->setAutoFillBackground(true);
        auto* inside = new QHBoxLayout(group);
        QPushButton* play = AddButton(B::play, "Play");
        auto* field = new vlmQtNumberField(model_.field, play, group);
        inside->addWidget(field, 1);
        inside->addWidget(play);
        row->addWidget(group);
        // Enter in the number field plays that number (or does nothing
        // while "Play" is disabled), never the default button.
        Control<QLineEdit>(1026, "clEditBox::Initialize")->installEventFilter(this);
    } else {
        row->addStretch(1);
        row->addWidget(AddButton(B::next, "&Next"));
        row->addWidget(AddButton(B::exitGame, "&Exit"));
        row->addStretch(1);
    }
    QPushButton* chosen = Control<QPushButton>(model_.DefaultButton(), "clButton::Initialize");
    chosen->setDefault(true);
    chosen->setFocus();
}

bool vlmQtVictoryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Press(vlmVictoryDialog::play);
            return true;
        }
    }
    return clDialog::eventFilter(watched, event);
}

QPushButton* vlmQtVictoryDialog::AddButton(vlmVictoryDialog::Button button, const char* text) {
    auto* pushButton = new QPushButton(text, this);
    Bind(pushButton, button);
    connect(pushButton, &QPushButton::clicked, this, [this, button] { Press(button); });
    return pushButton;
}

void vlmQtVictoryDialog::Press(vlmVictoryDialog::Button button) {
    // A second press in the same event (Enter in the number field reaches
    // the default button too) finds the dialog closed.
    if (!model_.IsOpen()) return;
    model_.Press(button);
    if (!model_.IsOpen()) done(QDialog::Accepted);
}

bool vlmQtVictoryDialog::Ok() {
    Press(model_.DefaultButton());
    return false; // Press has ended the dialog already
}

bool vlmQtVictoryDialog::Cancel() {
    if (model_.IsOpen()) model_.Press(vlmVictoryDialog::exitGame);
    return true;
}

bool vlmShowVictory(vlmGameSession& session, bool showDates, std::function<void()> stamp,
                    QWidget* owner) {
    vlmQtVictoryDialog dialog(session.Statistics(), showDates,
                              session.Control().Options().climbMode, session.Control().Number(),
                              std::move(stamp), owner);
    dialog.Run();
    return vlmFinishVictory(dialog.Model(), session);
}
