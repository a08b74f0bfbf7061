#pragma once
// The player-name boxes: the one of the first start (no Cancel) and "Add
// Player" of the options sheet. A name becomes a settings key and a folder
// name (mapped safely by playerdata/vlmDataFolders); here it is only cut to
// the stored length and stripped of surrounding blanks.

#include <optional>
#include <string>

class vlmNameDialog {
public:
    enum Kind { firstStart = 131, addPlayer = 145 };
    // Bytes of UTF-8: the stored current player holds 63 and its terminator.
    static constexpr std::size_t kMaxLength = 63;

    explicit vlmNameDialog(Kind kind) : kind_(kind) {}

    Kind Which() const { return kind_; }
    const char* Caption() const { return kind_ == firstStart ? "Quillon" : "Add Player"; }
    const char* Text() const;
    bool HasCancel() const { return kind_ == addPlayer; }

    // What the field opens with: the login name, when there is one.
    static std::string Initial(const std::string& loginName) { return Cut(loginName); }
    // OK: the name, or nothing (the dialog stays open) for an empty field.
    static std::optional<std::string> Accept(const std::string& field);
    // At most kMaxLength bytes of UTF-8 text, never splitting a character.
    static std::string Cut(const std::string& text);

    // Where the dialog's top-left corner goes, from its owner's.
    static constexpr int kOffsetX = 12;
    static constexpr int kOffsetY = 128;

private:
    Kind kind_;
};
