#pragma once
// The Help Center (template 133) and the About box, both faced with their
// interface pictures.

#include "control/vlmHelpCenterDialog.h"
#include "shell/vlmQtPictureDialog.h"

#include <functional>

class QCheckBox;
class vlmOptions;

class vlmQtHelpCenterDialog : public vlmQtPictureDialog {
public:
    using Act = std::function<void(const vlmHelpAction&)>;
    // `folder`: the program's data folder; `act` carries out a hot spot.
    vlmQtHelpCenterDialog(const std::string& folder, vlmOptions& options, Act act, QWidget* owner);

protected:
    bool Ok() override;
    bool Cancel() override { return Ok(); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<vlmHelpAction> At(const QPoint& point) const;

    vlmOptions& options_;
    Act act_;
    QCheckBox* check_;
};

// ShowHelpCenter(): runs it modally.
void vlmShowHelpCenter(const std::string& folder, vlmOptions& options,
                       vlmQtHelpCenterDialog::Act act, QWidget* owner);

class vlmQtAboutBox : public vlmQtPictureDialog {
public:
    vlmQtAboutBox(const std::string& folder, QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// ShowAbout(): nothing while an About box is open, and nothing when its
// picture cannot be read; else a new modeless box. The box, or nothing.
vlmQtAboutBox* vlmShowAbout(const std::string& folder, QWidget* owner);
