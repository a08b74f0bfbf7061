#pragma once
// Quick Launch (template 148): the modeless window of twelve game buttons
// over "quick.iface" and the "quick" check box.

#include "shell/vlmQtPictureDialog.h"

#include <functional>

class QCheckBox;
class vlmOptions;

class vlmQtQuickLaunchDialog : public vlmQtPictureDialog {
public:
    // `start` asks the current screen to start the game of that name.
    using Start = std::function<void(const std::string&)>;
    vlmQtQuickLaunchDialog(const std::string& folder, vlmOptions& options, Start start,
                           QWidget* owner);

protected:
    bool Ok() override;
    bool Cancel() override { return Ok(); }

private:
    vlmOptions& options_;
    Start start_;
    QCheckBox* check_;
};

// ShowQuickLaunch(): replaces an open window by a new one, shown without
// waiting. CloseQuickLaunch(): destroys it (also at shut-down).
vlmQtQuickLaunchDialog* vlmShowQuickLaunch(const std::string& folder, vlmOptions& options,
                                           vlmQtQuickLaunchDialog::Start start, QWidget* owner);
void vlmCloseQuickLaunch();
