/*
 * Runs the two check-box pages from tables that bind a control number to an option. Init copies
 * the options into the page's own ticks, Check alters just those ticks, and Apply writes them back
 * and then calls the page's Applied hook. The hook compares old values with new ones to decide
 * what the host must redo. Init has to come first, since the ticks start out false whatever the
 * options say.
 */
#include "control/vlmOptionsPages.h"

#include <algorithm>
#include <array>

namespace {

// Each member pointer makes a function of its own with the plain signature vlmOptionBox::option
// needs, so player and global options can stand in one table.
template <bool vlmPlayerOptions::*member> bool& Player(vlmOptions& o) {
    return o.player.*member;
}
template <bool vlmGlobalOptions::*member> bool& Global(vlmOptions& o) {
    return o.global.*member;
}

constexpr std::array<vlmOptionBox, 6> kGeneralBoxes{{
    {"Options", 1039, "Save games &automatically", Player<&vlmPlayerOptions::autosave>},
    {"Options", 1040, "Confirm when starting &new games", Player<&vlmPlayerOptions::prompt>},
    {"Options", 1041, "Confirm when &restarting a game", Player<&vlmPlayerOptions::confirm>},
    {"Assistance", 1006, "Show &Help Center when program starts", Global<&vlmGlobalOptions::help>},
    {"Assistance", 1076, "Show &Quick Launch window", Global<&vlmGlobalOptions::quick>},
    {"Keyboard", 1044, "Display &keyboard shortcuts", Player<&vlmPlayerOptions::keyboard>},
}};

constexpr int kKeyboardBox = 1044;

// The numbers 1045, 1046 and 1000 are repeated in vlmInterfacePage::Control and 1047 in
// kStatusBarBox; they have to agree, because an unknown control just reads as unticked.
constexpr std::array<vlmOptionBox, 8> kInterfaceBoxes{{
    {"Controls", 1045, "Display game &tool bar", Player<&vlmPlayerOptions::toolbar>},
    {"Controls", 1046, "Show text &labels on toolbar", Player<&vlmPlayerOptions::listlabels>},
    {"Controls", 1000, "Show text labels &within games", Player<&vlmPlayerOptions::gamelabels>},
    {"Controls", 1047, "Display game &status bar", Player<&vlmPlayerOptions::statusbar>},
    {"Controls", 1048, "Display ti&mer on status bar", Player<&vlmPlayerOptions::showtimer>},
    {"Controls", 1049, "Display &date/time in statistics", Player<&vlmPlayerOptions::datetime>},
    {"Behavior", 1050, "Enable automatic s&crolling", Player<&vlmPlayerOptions::autoscroll>},
    {"Behavior", 1051, "Minimi&ze window to taskbar icon", Player<&vlmPlayerOptions::taskbaricon>},
}};

constexpr int kStatusBarBox = 1047;

} // namespace

// ------------------------------------------------------- check-box pages

vlmCheckBoxPage::vlmCheckBoxPage(vlmOptions& options, vlmOptionsHost& host,
                                 std::span<const vlmOptionBox> boxes)
    : options_(options), host_(host), boxes_(boxes), checked_(boxes.size(), false) {}

int vlmCheckBoxPage::IndexOf(int control) const {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].control == control) return static_cast<int>(i);
    return -1;
}

bool vlmCheckBoxPage::Checked(int control) const {
    const int i = IndexOf(control);
    return i >= 0 && checked_[i];
}

void vlmCheckBoxPage::Check(int control, bool on) {
    const int i = IndexOf(control);
    if (i >= 0) checked_[i] = on;
}

bool vlmCheckBoxPage::Was(const std::vector<bool>& was, int control) const {
    const int i = IndexOf(control);
    return i >= 0 && was[i];
}

void vlmCheckBoxPage::Init() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) checked_[i] = boxes_[i].option(options_);
}

bool vlmCheckBoxPage::Changed() {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (checked_[i] != boxes_[i].option(options_)) return true;
    return false;
}

// The old value is kept before it is overwritten, as Applied has no other way to see what changed.
void vlmCheckBoxPage::Apply() {
    std::vector<bool> was(boxes_.size());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        bool& option = boxes_[i].option(options_);
        was[i] = option;
        option = checked_[i];
    }
    Applied(options_, was);
}

vlmOptionsPage::vlmOptionsPage(vlmOptions& options, vlmOptionsHost& host)
    : vlmCheckBoxPage(options, host, kGeneralBoxes) {}

void vlmOptionsPage::Applied(const vlmOptions& options, const std::vector<bool>& was) {
    if (Was(was, kKeyboardBox) != options.player.keyboard) host_.Refresh();
}

vlmInterfacePage::vlmInterfacePage(vlmOptions& options, vlmOptionsHost& host)
    : vlmCheckBoxPage(options, host, kInterfaceBoxes) {}

// Asks the tick on the page rather than the stored option, so the label boxes follow the tool bar
// box before Apply. Disabled boxes keep their ticks, and Apply still stores them.
bool vlmInterfacePage::Enabled(int control) const {
    if (control == labels || control == gameLabels) return Checked(toolbar);
    return true;
}

// The clock pane is emptied at each Apply while the timer is off, but the cards are reloaded just
// when one of the bars was switched. The bars are laid out last, in either case.
void vlmInterfacePage::Applied(const vlmOptions& options, const std::vector<bool>& was) {
    if (!options.player.showtimer) host_.EmptyClockPane();
    if (Was(was, toolbar) != options.player.toolbar ||
        Was(was, kStatusBarBox) != options.player.statusbar)
        host_.ReloadCards();
    host_.LayoutBars();
}
