/*
 * Answers the prompter's calls with Qt's ready-made dialogs, each blocking until the player closes
 * it and each falling back to the same default title.
 */
#include "shell/vlmQtPrompter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
QString TitleOr(const std::string& title) {
    return title.empty() ? QStringLiteral("Quillon") : QString::fromStdString(title);
}
} // namespace

std::optional<std::string> vlmQtPrompter::PickFolder(const std::string& title) {
    const QString folder = QFileDialog::getExistingDirectory(owner_, TitleOr(title));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

// Only the Yes button gives true; closing the box without choosing counts as No.
bool vlmQtPrompter::Ask(const std::string& question, const std::string& title) {
    return QMessageBox::question(owner_, TitleOr(title), QString::fromStdString(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void vlmQtPrompter::Tell(const std::string& message, const std::string& title) {
    QMessageBox::information(owner_, TitleOr(title), QString::fromStdString(message));
}
