#pragma once
// The yes/no question box every question of the program goes through: the
// text, the caption ("Prompt" unless given), "Yes" as the default answer;
// "No", Esc and the close box answer no.

#include <string>

struct vlmPromptDialog {
    static constexpr const char* kCaption = "Prompt";
    static constexpr const char* kYes = "&Yes";
    static constexpr const char* kNo = "&No";

    static std::string Caption(const std::string& given) {
        return given.empty() ? kCaption : given;
    }
};
