#pragma once
// The question box, the player-name boxes, and the prompter that player
// data and game control ask through (folder picker, questions, messages).

#include "control/vlmNameDialog.h"
#include "playerdata/vlmPrompter.h"
#include "shell/clDialog.h"

#include <functional>
#include <optional>
#include <string>

class QLineEdit;

// Template 130, "Prompt": yes or no. `beep` plays the question sound (the
// "sounds" option).
bool vlmAsk(const std::string& text, const std::string& caption, QWidget* owner,
            const std::function<void()>& beep = {});

class vlmQtPromptDialog : public clDialog {
public:
    vlmQtPromptDialog(const std::string& text, const std::string& caption, QWidget* owner);
};

class vlmQtNameDialog : public clDialog {
public:
    // `login`: the user's login name, to open the field with.
    vlmQtNameDialog(vlmNameDialog::Kind kind, const std::string& login, QWidget* owner);
    const std::string& Name() const { return name_; }

protected:
    void Init() override;
    bool Ok() override;

private:
    vlmNameDialog model_;
    QLineEdit* field_;
    std::string name_;
};

// Templates 131 and 145: a name, or nothing when cancelled.
std::optional<std::string> vlmAskPlayerName(vlmNameDialog::Kind kind, QWidget* owner);

// The prompter of the window, the one way its questions and messages reach
// the player: the folder picker with an edit field, the question box, and
// information boxes titled "Quillon" unless given a title.
// Where the file and folder pickers open: the player's documents folder,
// else his home (never the program's working folder).
QString vlmPickerStartFolder();

class vlmQtDialogPrompter final : public vlmPrompter {
public:
    explicit vlmQtDialogPrompter(QWidget* owner) : owner_(owner) {}
    std::optional<std::string> PickFolder(const std::string& title) override;
    bool Ask(const std::string& question, const std::string& title) override;
    void Tell(const std::string& message, const std::string& title) override;

private:
    QWidget* owner_;
};
