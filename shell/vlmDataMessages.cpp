/*
 * Both ways of telling share one set of shown texts, so a text shown by TellNow is not repeated by
 * Tell.
 */
#include "shell/vlmDataMessages.h"

#include <QMessageBox>
#include <QTimer>

vlmDataMessages::vlmDataMessages()
    : vlmDataMessages([](QWidget* owner, const std::string& message) {
          QMessageBox::warning(owner, "Quillon", QString::fromStdString(message));
      }) {}

vlmDataMessages::vlmDataMessages(Show show) : show_(std::move(show)) {}

void vlmDataMessages::Tell(const std::string& message) {
    if (message.empty() || !told_.insert(message).second) return;
    // The text is copied for the later call, while owner_ is read when the box opens.
    QTimer::singleShot(0, &guard_, [this, message] { show_(owner_, message); });
}

void vlmDataMessages::TellNow(const std::string& message) {
    if (message.empty() || !told_.insert(message).second) return;
    show_(owner_, message);
}
