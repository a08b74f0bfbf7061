/*
 * Runs one open game on the table: pointer input and menu commands go in, and the game's events
 * come back to be drawn, heard or shown as messages. The constructor links the session, the
 * graphics, the pointer input and the auto-scroll; Open then loads, lays out and draws. Commands
 * first settle animations and drags, and those that change cards or size bring the display
 * settings and the player's options into step, lay out again and redraw. The bars take their
 * states and texts from those settings and from the game's status.
 */
#include "presentation/vlmGameScreen.h"

#include "control/vlmMenus.h"
#include "definitions/vlmGameInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// The game commands of the menus, tool bar and accelerators, each one
// operation of the game. Card sizes are handled beside them.
struct vlmScreenCommand {
    std::int32_t command;
    void (vlmGame::*run)();
};

// Command searches this table after the size and card-set commands; one found in none of them is
// reported as not handled.
constexpr vlmScreenCommand kGameCommands[] = {
    {vlmCommandId::newGame, &vlmGame::New},
    {vlmCommandId::next, &vlmGame::Next},
    {vlmCommandId::previous, &vlmGame::Previous},
    {vlmCommandId::restart, &vlmGame::Restart},
    {vlmCommandId::undo, &vlmGame::Undo},
    {vlmCommandId::redo, &vlmGame::Redo},
    {vlmCommandId::snapshot, &vlmGame::Snapshot},
    {vlmCommandId::undoToSnapshot, &vlmGame::UndoToSnapshot},
    {vlmCommandId::hint, &vlmGame::Hint},
    {vlmCommandId::autoMove, &vlmGame::AutoMove},
    {vlmCommandId::pause, &vlmGame::Pause},
    {vlmCommandId::autoPlay, &vlmGame::AutoPlay},
    {vlmCommandId::gameSaving, &vlmGame::GameSaving},
    {vlmCommandId::favorite, &vlmGame::Favorite},
};

constexpr const char* kGameSample = "Game #0000000000";
constexpr const char* kScoreSample = " score: 000";
constexpr const char* kStockSample = " Stock: 000  Waste: 000";
constexpr const char* kRedealSample = " ReDeals: 00";
constexpr const char* kClockSample = " 00:00.0";
// Beyond this a pile's place is a broken definition, not a wider table.
constexpr double kMaxLayoutUnits = 256;

// The LAYOUT width in whole card units, or the units the piles reach when
// they reach further (a width of 8.5 reads as 8): the card size is chosen
// for the whole table and no pile is cut off at the right.
int NeededWidth(const vlmSolitaireGame& game, int layoutWidth) {
    double reach = layoutWidth;
    for (const vlmPile* pile : game.AllPiles())
        if (pile->anchor.x < kMaxLayoutUnits) reach = std::max(reach, pile->anchor.x + 1);
    // The small subtraction absorbs rounding: 8.0000000001 stays 8 units, while a pile at 7.5
    // reaches 8.5 and needs 9.
    return static_cast<int>(std::ceil(reach - 1e-9));
}

} // namespace

// The screen takes over the session, so a failed load destroys both, and the destructor detaches
// the game's events on the way.
std::unique_ptr<vlmGameScreen> vlmGameScreen::Open(std::unique_ptr<vlmGameSession> session,
                                                   vlmScreenServices services, const clRect& area,
                                                   clFailure* failure) {
    std::unique_ptr<vlmGameScreen> screen(
        new vlmGameScreen(std::move(session), std::move(services)));
    const std::string iface = screen->services_.programFolder + "/quillon.iface";
    if (!screen->graphics_->LoadKeyBitmap(iface, failure)) return nullptr;
    screen->services_.display.Relayout(area);
    screen->Redraw();
    return screen;
}

vlmGameScreen::vlmGameScreen(std::unique_ptr<vlmGameSession> session, vlmScreenServices services)
    : session_(std::move(session)), services_(std::move(services)),
      autoScroll_(services_.display.Layout(), services_.scrollTimer, [this] {
          // The table moved under a pointer that stood still: a dragged run
          // follows it.
          if (input_ && input_->Dragging()) {
              // The pointer is remembered in window coordinates. After a scroll the same window
              // point lies over another table point, so it is converted anew.
              const vlmTablePoint at =
                  services_.display.Layout().WindowToTable(pointerX_, pointerY_);
              input_->Drag(at.x, at.y);
          }
          if (scrolled_) scrolled_();
      }) {
    clDisplay& display = services_.display;
    vlmSolitaireGame& game = session_->Game();
    display.Layout().SetLayout(NeededWidth(game, session_->Entry().layoutWidth),
                               session_->Entry().layoutHeight);
    // Touches neither graphics_ nor input_, which do not exist yet.
    ApplyOptions();
    graphics_ = std::make_unique<vlmGraphics>(display, game, &services_.animationTimer);
    graphics_->SetOptions(vlmGraphicsOptions::From(services_.options.player));
    game.SetEvents(this);
    input_ = std::make_unique<vlmTableInput>(Control(), *graphics_, display.Layout());
    // The panes a game has are fixed when it opens.
    stockPane_ = !Control().Status().stockWaste.empty();
    redealPane_ = !Control().Status().redeals.empty();
}

// The game and the scroll callback both hold a raw pointer to this screen, so both are cut off
// before the members go.
vlmGameScreen::~vlmGameScreen() {
    autoScroll_.Stop();
    session_->Game().SetEvents(nullptr);
}

// With sizeNumbers false the mode and the two size numbers stay as they are, which keeps a custom
// or fixed size. The virtual size, background and auto-scroll are applied either way.
void vlmGameScreen::ApplyOptions(bool sizeNumbers) {
    const vlmPlayerOptions& player = services_.options.player;
    vlmSizeSettings& sizes = services_.display.Layout().Sizes();
    if (sizeNumbers) {
        sizes.mode = vlmSizeMode::automatic;
        sizes.minsize = player.minsize;
        sizes.maxsize = player.maxsize;
    }
    sizes.forceVirtual = player.forcevirtual;
    sizes.virtualWidth = player.virtualwidth;
    sizes.virtualHeight = player.virtualheight;
    // The game's own background, else the player's.
    background_ = services_.options.currentBackground;
    if (background_.mode == vlmBackgroundMode::player) background_ = player.background;
    services_.display.SetBackground(&background_, services_.programFolder);
    autoScroll_.SetEnabled(player.autoscroll);
}

bool vlmGameScreen::Close() {
    Settle();
    autoScroll_.Stop();
    return session_->Close();
}

void vlmGameScreen::Redraw() {
    // Checked at each redraw, so a new layout or card set does not bring the cards back while the
    // game is paused.
    if (Control().IsPaused())
        services_.display.ClearTable();
    else
        graphics_->RedrawTable();
}

// ------------------------------------------------------------------ from the window

void vlmGameScreen::Settle() {
    // The running animation is finished before a dragged run is dropped, so the caller starts from
    // a table at rest.
    graphics_->FinishAnimation();
    input_->Drop();
}

bool vlmGameScreen::Command(std::int32_t command) {
    Settle();
    // Sizes and card sets change the display rather than the game, so they have their own handlers
    // outside the table.
    if (const auto size = vlmCardSizeOfCommand(command)) {
        SetSizeNumber(*size);
        return true;
    }
    const vlmCardSetList* sets = services_.display.CardSets();
    if (const auto set = vlmCardSetOfCommand(
            command, sets ? static_cast<std::int32_t>(sets->Sets().size()) : 0)) {
        UseCardSet(*set);
        return true;
    }
    for (const vlmScreenCommand& entry : kGameCommands) {
        if (entry.command != command) continue;
        (Control().*entry.run)();
        // Pausing changes what Redraw shows: an empty table or the cards.
        if (command == vlmCommandId::pause) Redraw();
        return true;
    }
    return false;
}

// Equal limits make vlmWantedCardSize take that size whether or not it fits; 0 for both opens the
// whole range again. Settings and options get the same numbers, so OptionsChanged sees no
// difference later.
void vlmGameScreen::SetSizeNumber(int number) {
    vlmPlayerOptions& player = services_.options.player;
    player.minsize = player.maxsize = number;
    vlmSizeSettings& sizes = services_.display.Layout().Sizes();
    sizes.mode = vlmSizeMode::automatic;
    sizes.minsize = sizes.maxsize = number;
    services_.display.Relayout(services_.display.Layout().TableArea());
    Redraw();
}

// The cards are invalidated before the layout, so that it does not go on with the old images.
void vlmGameScreen::ReloadCards() {
    clDisplay& display = services_.display;
    display.InvalidateCards();
    display.Relayout(display.Layout().TableArea());
    Redraw();
}

void vlmGameScreen::UseCardSet(int index) {
    clDisplay& display = services_.display;
    // Without a list or a choice, or with an index out of range, nothing changes.
    const vlmCardSetInfo* entry = display.CardSets() ? display.CardSets()->Entry(index) : nullptr;
    vlmCardChoice* choice = display.CardChoice();
    if (!entry || !choice) return;
    // Faces and symbols; the backs stay the player's own.
    vlmPlayerOptions& player = services_.options.player;
    choice->cardset = choice->symbols = entry->path;
    player.cardset = player.symbols = entry->path;
    vlmSizeSettings& sizes = display.Layout().Sizes();
    // FaceVariants looks up choice->cardset, so the new path has to be in place by now.
    if (sizes.mode == vlmSizeMode::fixedVariant) {
        // The variant index now names one of this set's sizes, if any.
        sizes.variants = FaceVariants();
        // With fixed variant 2 and a new set of two variants, FixedSize is null and the automatic
        // choice takes over.
        if (!sizes.FixedSize()) sizes.mode = vlmSizeMode::automatic;
    }
    ReloadCards();
    // A set that could not be loaded fell back to the default one.
    player.cardset = choice->cardset;
    player.symbols = choice->symbols;
}

// Returns a copy of the sizes. A chosen path that is not in the list gives those of entry 0; no
// list, an empty one or no choice gives none.
std::vector<vlmCardSize> vlmGameScreen::FaceVariants() const {
    clDisplay& display = services_.display;
    const vlmCardSetList* sets = display.CardSets();
    const vlmCardSetInfo* entry =
        sets && display.CardChoice() ? sets->Entry(sets->FindOrFirst(display.CardChoice()->cardset))
                                     : nullptr;
    return entry ? entry->faces : std::vector<vlmCardSize>{};
}

// The variants are read anew before the index is checked against them; a bad index leaves the mode
// and the size numbers alone.
void vlmGameScreen::SetFixedVariant(int index) {
    Settle();
    vlmSizeSettings& sizes = services_.display.Layout().Sizes();
    sizes.variants = FaceVariants();
    if (index < 0 || index >= static_cast<int>(sizes.variants.size())) return;
    sizes.mode = vlmSizeMode::fixedVariant;
    sizes.fixedVariant = index;
    // Settings and options both go to 0, so OptionsChanged does not take this for a new choice of
    // size. Since only the numbers persist, the next start is automatic.
    sizes.minsize = sizes.maxsize = 0;
    services_.options.player.minsize = services_.options.player.maxsize = 0;
    ReloadCards();
}

// A size that is not positive is turned away before Settle, so a drag in progress goes on. Past
// the check HasCustomSize holds.
void vlmGameScreen::SetCustomSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Settle();
    vlmSizeSettings& sizes = services_.display.Layout().Sizes();
    sizes.mode = vlmSizeMode::custom;
    sizes.custom = {width, height};
    sizes.minsize = sizes.maxsize = 0;
    services_.options.player.minsize = services_.options.player.maxsize = 0;
    ReloadCards();
}

void vlmGameScreen::OptionsChanged() {
    Settle();
    const vlmPlayerOptions& player = services_.options.player;
    vlmCardChoice* choice = services_.display.CardChoice();
    if (choice) {
        choice->cardset = player.cardset;
        choice->backs = player.backs;
        choice->symbols = player.symbols;
        choice->cardback = player.cardback;
    }
    // A size picked from the menu or the dialog stays unless the options
    // name another.
    const vlmSizeSettings& sizes = services_.display.Layout().Sizes();
    // After a custom size both numbers are 0 on both sides: changing only the background keeps
    // that size, while setting minsize to 3 makes a difference and returns to automatic.
    ApplyOptions(sizes.minsize != player.minsize || sizes.maxsize != player.maxsize);
    graphics_->SetOptions(vlmGraphicsOptions::From(player));
    ReloadCards();
}

// Only the animation is ended; a dragged run is not dropped here. When Relayout reports false
// nothing is redrawn.
bool vlmGameScreen::SetTableArea(const clRect& area) {
    graphics_->FinishAnimation();
    if (!services_.display.Relayout(area)) return false;
    Redraw();
    return true;
}

// The position is stored even while paused, since the scroll callback reads it to move a dragged
// run. It is set before auto-scroll hears of the pointer, so the callback finds the new place.
void vlmGameScreen::PointerMoved(int x, int y, bool leftHeld) {
    pointerX_ = x;
    pointerY_ = y;
    input_->PointerMoved(x, y, leftHeld);
    if (!Control().IsPaused()) autoScroll_.PointerAt(x, y);
}

// ------------------------------------------------------------------ bars

std::vector<vlmCommandState> vlmGameScreen::MenuState() const {
    std::vector<vlmCommandState> states = Control().MenuState();
    const vlmSizeSettings& sizes = services_.display.Layout().Sizes();
    // A size number is marked only when both limits agree: 3 and 3 mark size 3, 0 and 0 the
    // automatic entry. Limits such as 4 and 2, or a custom or fixed mode, mark the custom entry
    // instead.
    const bool automatic = sizes.mode == vlmSizeMode::automatic && sizes.minsize == sizes.maxsize;
    for (int n = 0; n <= kSmallestSize; ++n)
        states.push_back(
            {vlmCommandId::cardSizeAutomatic + n, true, automatic && sizes.minsize == n});
    states.push_back({vlmCommandId::cardSizeCustom, true, !automatic});
    // The face set in use, by its file name.
    const vlmCardSetList* sets = services_.display.CardSets();
    const vlmCardChoice* choice = services_.display.CardChoice();
    if (sets && choice) {
        // Both ends of the id range are usable, hence the + 1; sets beyond the range get no state.
        const int count = std::min(static_cast<int>(sets->Sets().size()),
                                   vlmCommandId::cardSetLast - vlmCommandId::cardSetFirst + 1);
        // Find rather than FindOrFirst: a chosen set missing from the list gives -1 and marks no
        // entry.
        const int current = sets->Find(choice->cardset);
        for (int i = 0; i < count; ++i)
            states.push_back({vlmCommandId::cardSetFirst + i, true, i == current});
    }
    return states;
}

std::vector<std::string> vlmGameScreen::PaneSamples() const {
    // The order and number of panes must match PaneTexts; the empty sample holds the place of the
    // hint pane.
    std::vector<std::string> panes{kGameSample, kScoreSample};
    if (stockPane_) panes.emplace_back(kStockSample);
    if (redealPane_) panes.emplace_back(kRedealSample);
    panes.emplace_back();
    panes.emplace_back(kClockSample);
    return panes;
}

std::vector<std::string> vlmGameScreen::PaneTexts() const {
    const vlmStatusTexts& status = Control().Status();
    std::vector<std::string> panes{status.gameNumber, status.score};
    // The flags set at opening decide, not the texts, so a text that turns empty keeps its pane
    // and the later ones do not shift.
    if (stockPane_) panes.push_back(status.stockWaste);
    if (redealPane_) panes.push_back(status.redeals);
    // A message of the game (paused, no hint) stands in the hint pane.
    panes.push_back(status.message.empty() ? input_->HintPaneText() : status.message);
    panes.push_back(status.clock);
    return panes;
}

// ------------------------------------------------------------------ the game's events

void vlmGameScreen::CardsMoved(const vlmPile* from, const vlmPile& to, int count,
                               vlmMoveReason reason) {
    // The screen keeps no record of the change; the graphics do all the drawing for it.
    graphics_->CardsMoved(from, to, count, reason);
}

void vlmGameScreen::PileChanged(const vlmPile& pile) {
    graphics_->PileChanged(pile);
}

void vlmGameScreen::TableChanged() {
    graphics_->TableChanged();
}

void vlmGameScreen::Highlight(const vlmCard& card, bool on) {
    graphics_->Highlight(card, on);
}

void vlmGameScreen::PileCompleted(const vlmPile& pile) {
    graphics_->PileCompleted(pile);
}

// Without a sound service the game stays silent, as an unset callback must not be called.
void vlmGameScreen::Sound(vlmSound sound) {
    if (services_.sound) services_.sound(sound);
}

// The text is dropped when no message service was given.
void vlmGameScreen::Message(const std::string& text, const std::string& title) {
    if (services_.message) services_.message(text, title);
}
