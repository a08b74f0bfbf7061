/*
 * Asks for a game number, which can be typed, stepped with arrow buttons or drawn at random. The
 * model inside the dialog holds the number, and the field widget works on it by reference. Typing
 * goes from the edit to the model, while arrows and Random change the model and then call Show to
 * rewrite the edit. Either way Follow ends by taking the Play button's text and state from the
 * model.
 */
#include "shell/vlmQtSelectGameDialog.h"

#include "engine/vlmRandom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

vlmQtNumberField::vlmQtNumberField(vlmGameNumberField& model, QPushButton* play, QWidget* parent)
    : QWidget(parent), model_(model), play_(play), edit_(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setToolTip("Next number");
    down->setToolTip("Previous number");
    clDialog::Bind(up, 1024);
    clDialog::Bind(down, 1025);
    clDialog::Bind(edit_, 1026);
    // Limits only the characters and the length: empty text and 9999999999 both pass, and whether
    // they can be played is the model's answer.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), edit_));
    // Room for eleven digits, one more than can be typed, plus 12 pixels.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance("00000000000") + 12);
    row->addWidget(up);
    row->addWidget(edit_, 1);
    row->addWidget(down);
    // textEdited fires for the player's typing only, so the setText in Show does not come back
    // here. Follow is enough, since rewriting the text would move the cursor.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetText(text.toStdString());
        Follow();
    });
    connect(up, &QToolButton::clicked, this, [this] {
        model_.Up();
        Show();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        model_.Down();
        Show();
    });
    Show();
}

void vlmQtNumberField::Show() {
    edit_->setText(QString::fromStdString(model_.Text()));
    Follow();
}

void vlmQtNumberField::Follow() {
    play_->setText(QString::fromStdString(model_.PlayText()));
    play_->setEnabled(model_.PlayEnabled());
}

vlmQtSelectGameDialog::vlmQtSelectGameDialog(std::int64_t start, QWidget* owner)
    : clDialog(owner, vlmSelectGameDialog::kCaption), model_(start) {
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(vlmSelectGameDialog::kPrompt, this);
    layout->addWidget(prompt);
    // Made before the field, which needs the Play button, though added to the layout last so that
    // it stands at the bottom.
    QDialogButtonBox* buttons = MakeButtons("Play", "Cancel");
    auto* play = Control<QPushButton>(1, "clButton::Initialize");
    auto* row = new QHBoxLayout;
    field_ = new vlmQtNumberField(model_.field, play, this);
    // Edit 1026 exists only once the number field is built.
    prompt->setBuddy(Control<QLineEdit>(1026, "clEditBox::Initialize"));
    row->addWidget(field_, 1);
    auto* random = new QPushButton("&Random", this);
    Bind(random, 1029);
    // Enter plays, even after Random took the focus.
    random->setAutoDefault(false);
    row->addWidget(random);
    layout->addLayout(row);
    layout->addWidget(buttons);
    connect(random, &QPushButton::clicked, this, [this] {
        model_.Random(vlmRandom::Global());
        field_->Show();
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// With the whole number selected, the first digit typed replaces it.
void vlmQtSelectGameDialog::Init() {
    auto* edit = Control<QLineEdit>(1026, "clEditBox::Initialize");
    edit->selectAll();
    edit->setFocus();
}

// Cancelling gives nullopt, so no number has to stand for "none".
std::optional<std::int32_t> vlmSelectGame(std::int64_t start, QWidget* owner) {
    vlmQtSelectGameDialog dialog(start, owner);
    if (!dialog.Run()) return std::nullopt;
    return dialog.Number();
}
