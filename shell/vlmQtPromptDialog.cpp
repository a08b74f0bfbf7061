/*
 * Builds the yes/no box and the player-name box, and lets the prompter put its questions, messages
 * and folder picks on screen. vlmAsk and vlmAskPlayerName each keep a dialog on the stack, call
 * Run and turn its result into a bool or an optional. Texts, captions and name checks come from
 * the vlmPromptDialog and vlmNameDialog models, while the code here holds the widgets. A cancelled
 * name or folder comes back as nullopt, not as an empty string.
 */
#include "shell/vlmQtPromptDialog.h"

#include "control/vlmPromptDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValidator>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The inherits test also matches classes derived from QMainWindow. With no such window open the
// result is null and the box has no parent.
QWidget* OwnerOrMain(QWidget* owner) {
    if (owner) return owner;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QMainWindow")) return top;
    return nullptr;
}

// The field takes no more than the stored name holds: its bytes of UTF-8,
// which the field's own limit (UTF-16 units) does not count.
class StoredLength final : public QValidator {
public:
    explicit StoredLength(QObject* owner) : QValidator(owner) {}
    // Counts bytes: "é" is one unit for the field's own limit but two here. There is no
    // Intermediate state, so typing that would pass the limit is refused at once.
    State validate(QString& text, int&) const override {
        return static_cast<std::size_t>(text.toUtf8().size()) <= vlmNameDialog::kMaxLength
                   ? Acceptable
                   : Invalid;
    }
};

// LOGNAME counts only when USER is unset; with neither set the result is empty.
std::string LoginName() {
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return user.toStdString();
}

} // namespace

vlmQtPromptDialog::vlmQtPromptDialog(const std::string& text, const std::string& caption,
                                     QWidget* owner)
    : clDialog(OwnerOrMain(owner), Text(vlmPromptDialog::Caption(caption))) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Text(text), this);
    Bind(label, 1000);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(vlmPromptDialog::kYes, QDialogButtonBox::AcceptRole);
    QPushButton* no = buttons->addButton(vlmPromptDialog::kNo, QDialogButtonBox::RejectRole);
    Bind(yes, 1);
    Bind(no, 2);
    yes->setDefault(true);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &clDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &clDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The beep comes before Run, so it sounds with the question and not after the answer; an empty
// function is skipped.
bool vlmAsk(const std::string& text, const std::string& caption, QWidget* owner,
            const std::function<void()>& beep) {
    vlmQtPromptDialog dialog(text, caption, owner);
    if (beep) beep();
    return dialog.Run();
}

vlmQtNameDialog::vlmQtNameDialog(vlmNameDialog::Kind kind, const std::string& login, QWidget* owner)
    : clDialog(owner, vlmNameDialog(kind).Caption()), model_(kind), field_(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(model_.Text(), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    Bind(field_, 1001);
    field_->setMaxLength(static_cast<int>(vlmNameDialog::kMaxLength));
    field_->setValidator(new StoredLength(field_));
    field_->setText(Text(vlmNameDialog::Initial(login)));
    label->setBuddy(field_);
    layout->addWidget(field_);
    QDialogButtonBox* buttons = MakeButtons("OK", model_.HasCancel() ? "Cancel" : "");
    layout->addWidget(buttons);
    // Button 1 comes from MakeButtons, so this lookup has to follow that call.
    auto* ok = Control<QPushButton>(1, "clButton::Initialize");
    // Blanks alone are no name: three spaces trim to nothing and leave OK disabled.
    const auto follow = [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); };
    connect(field_, &QLineEdit::textChanged, this, follow);
    // The first text was set before the connection existed, so the button's state is worked out
    // once by hand.
    follow(field_->text());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Without a parent the position is left alone. Selecting the whole name lets the first key typed
// replace it.
void vlmQtNameDialog::Init() {
    if (const QWidget* owner = parentWidget())
        move(owner->window()->geometry().topLeft() +
             QPoint(vlmNameDialog::kOffsetX, vlmNameDialog::kOffsetY));
    field_->selectAll();
    field_->setFocus();
}

// name_ changes only when Accept yields a name; otherwise the old value stays and the result is
// false.
bool vlmQtNameDialog::Ok() {
    const auto name = vlmNameDialog::Accept(field_->text().toStdString());
    if (!name) return false;
    name_ = *name;
    return true;
}

std::optional<std::string> vlmAskPlayerName(vlmNameDialog::Kind kind, QWidget* owner) {
    vlmQtNameDialog dialog(kind, LoginName(), owner);
    if (!dialog.Run()) return std::nullopt;
    return dialog.Name();
}

// Qt can name a documents folder that does not exist, hence the isDir test.
QString vlmPickerStartFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<std::string> vlmQtDialogPrompter::PickFolder(const std::string& title) {
    const QString folder =
        QFileDialog::getExistingDirectory(owner_, Text(title), vlmPickerStartFolder());
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

bool vlmQtDialogPrompter::Ask(const std::string& question, const std::string& title) {
    return vlmAsk(question, title, owner_);
}

void vlmQtDialogPrompter::Tell(const std::string& message, const std::string& title) {
    QMessageBox::information(owner_, Text(title.empty() ? "Quillon" : title), Text(message));
}
