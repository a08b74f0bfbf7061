#pragma once
// The questions and messages player data needs from the outside: a folder
// picker, yes/no questions and information messages. The window shows real
// dialogs; the tests and quillon-cli answer from a script.

#include <optional>
#include <string>

class vlmPrompter {
public:
    virtual ~vlmPrompter() = default;
    // Nothing when the player cancels.
    virtual std::optional<std::string> PickFolder(const std::string& title) = 0;
    virtual bool Ask(const std::string& question, const std::string& title) = 0;
    virtual void Tell(const std::string& message, const std::string& title) = 0;
};
