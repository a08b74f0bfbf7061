#pragma once
// The game-number chooser: the digits-only number field with its up and
// down arrows and its "Play" button, shared by the Select Game dialog and
// the Results dialog, and the Select Game dialog itself with "Random".

#include <cstdint>
#include <optional>
#include <string>

class vlmRandom;

class vlmGameNumberField {
public:
    explicit vlmGameNumberField(std::int64_t start = 0);

    // What the field holds; anything but digits is dropped, as the field
    // takes digits only.
    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    // The number typed, when the field holds one that fits a game number's
    // range check (an empty field or a run of digits too long for 32 bits
    // holds none).
    std::optional<std::int64_t> Number() const;

    // "Play #%d" and enabled while the field holds a number other than 0,
    // else "Play" and disabled.
    std::string PlayText() const;
    bool PlayEnabled() const;

    // Up: the number (0 without one) plus 1, and 1 after the last game.
    // Down: the number minus 1, and the last game below 1.
    void Up();
    void Down();
    void Set(std::int64_t number) { SetText(std::to_string(number)); }

private:
    std::string text_;
};

class vlmSelectGameDialog {
public:
    static constexpr const char* kCaption = "Select Game";
    static constexpr const char* kPrompt = "Select a game number from 1 to 2147483647:";

    explicit vlmSelectGameDialog(std::int64_t start) : field(start) {}

    // "Random": the process-wide generator's next game number.
    void Random(vlmRandom& random);
    // OK: the number when it is greater than 0; nothing keeps the dialog open.
    std::optional<std::int32_t> Accept() const;

    vlmGameNumberField field;
};
