#pragma once
// The desktop shortcut's platform side on Qt Core: the desktop folder of the
// freedesktop user directories, the running program's file, and the
// launcher written whole (temporary file, rename) and made executable.

#include "control/vlmDesktopShortcut.h"

class vlmQtShortcutPlatform : public vlmShortcutPlatform {
public:
    std::optional<std::string> DesktopFolder() override;
    std::string ProgramPath() override;
    bool WriteLauncher(const std::string& path, const std::string& contents) override;
};
