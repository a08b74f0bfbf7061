/*
 * Passes each request on to the shell or the game host and keeps no state of its own. Choices of
 * card back are written to the shared player options first and OptionsChanged is called after,
 * because that call carries no value itself.
 */
#include "shell/vlmShellHosts.h"

#include "definitions/vlmKeywords.h"
#include "shell/vlmGameHost.h"
#include "shell/vlmShell.h"

void vlmShellOptionsHost::Refresh() {
    shell_.RefreshScreen();
}

void vlmShellOptionsHost::LayoutBars() {
    shell_.LayoutBars();
}

void vlmShellOptionsHost::EmptyClockPane() {
    // The game's clock follows the timer option once the screen has taken
    // the options again; with it off the pane is left empty.
    shell_.RefreshScreen();
}

void vlmShellOptionsHost::ReloadCards() {
    host_.OptionsChanged();
}

void vlmShellOptionsHost::SetSizeNumber(int number) {
    // With a game open the size goes through as a command: 0 gives cardSizeAutomatic itself, 2 the
    // id two above it, so the size commands must stay consecutive and in order.
    if (host_.Screen())
        host_.Dispatch(vlmCommandId::cardSizeAutomatic + number);
    else
        host_.OptionsChanged();
}

void vlmShellOptionsHost::RebuildBackground() {
    host_.OptionsChanged();
}

void vlmShellOptionsHost::OpenWebPage(const std::string& page) {
    shell_.OpenWebPage(page);
}

void vlmShellOptionsHost::SwitchPlayer(const std::string& name, bool created) {
    shell_.SwitchPlayer(name, created);
}

int vlmShellBackSets::UseBackSet(const std::string& description) {
    const vlmCardSetList& sets = host_.CardSets();
    for (const vlmCardSetInfo& set : sets.Sets()) {
        // The first set that matches and has backs wins; without one the options stay as they were
        // and the count returned is that of the backs already in use.
        if (set.backs.empty() || !vlmKeywords::SameWord(set.description, description)) continue;
        options_.player.backs = set.path;
        host_.OptionsChanged();
        break;
    }
    return host_.Display().Cards().backs.ImageCount();
}

int vlmShellBackSets::CurrentBack() const {
    return options_.player.cardback;
}

void vlmShellBackSets::SetBack(int index) {
    options_.player.cardback = index;
    host_.OptionsChanged();
}
