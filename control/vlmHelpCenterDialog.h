#pragma once
// The Help Center: "help.iface" with hot spots that open web pages, the
// help file or a mail message, the "Play" button and the check box bound to
// the global "help" option at fixed pixel places.

#include "control/vlmDialogGeometry.h"

#include <optional>
#include <span>
#include <string_view>

struct vlmHelpAction {
    enum Kind { webPage, mail, helpTopic, helpContents };
    Kind kind;
    std::string_view page; // web page name, a page of the help folder
    std::string_view sub;  // the web page's sub-name
    int topic;             // help topic number
};

struct vlmHotSpot {
    vlmPixelRect rect;
    vlmHelpAction action;
};

class vlmHelpCenterDialog {
public:
    static constexpr const char* kCaption = "Quillon Help Center";
    static constexpr vlmPixelRect kPlayButton{704, 512, 704 + 72, 512 + 24};
    static constexpr vlmPixelRect kCheckBox{184, 520, 184 + 12, 520 + 12};
    static constexpr int kCheckControl = 1006;

    static std::span<const vlmHotSpot> HotSpots();
    // The action of the hot spot under (x, y) on the picture.
    static std::optional<vlmHelpAction> HitTest(int x, int y);
};
