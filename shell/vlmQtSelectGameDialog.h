#pragma once
// Select Game (template 142) and the number group it shares with the
// Results dialog: the number field between an up and a down arrow, and the
// button that reads "Play #%d".

#include "control/vlmSelectGameDialog.h"
#include "shell/clDialog.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

// The field with its arrows; `play` is the button that follows it.
class vlmQtNumberField : public QWidget {
public:
    vlmQtNumberField(vlmGameNumberField& model, QPushButton* play, QWidget* parent);
    // Shows the model's text again (after Random).
    void Show();

private:
    void Follow();

    vlmGameNumberField& model_;
    QPushButton* play_;
    QLineEdit* edit_;
};

class vlmQtSelectGameDialog : public clDialog {
public:
    vlmQtSelectGameDialog(std::int64_t start, QWidget* owner);
    std::optional<std::int32_t> Number() const { return model_.Accept(); }

protected:
    void Init() override;
    bool Ok() override { return model_.Accept().has_value(); }

private:
    vlmSelectGameDialog model_;
    vlmQtNumberField* field_;
};

// SelectGame(starting number): the chosen number, or nothing when cancelled.
std::optional<std::int32_t> vlmSelectGame(std::int64_t start, QWidget* owner);
