#pragma once
// Questions and messages of the headless layers as Qt dialogs owned by the
// main window: yes/no questions, information boxes titled "Quillon" unless a
// title is given, and a folder picker.

#include "playerdata/vlmPrompter.h"

class QWidget;

class vlmQtPrompter final : public vlmPrompter {
public:
    explicit vlmQtPrompter(QWidget* owner) : owner_(owner) {}
    std::optional<std::string> PickFolder(const std::string& title) override;
    bool Ask(const std::string& question, const std::string& title) override;
    void Tell(const std::string& message, const std::string& title) override;

private:
    QWidget* owner_;
};
