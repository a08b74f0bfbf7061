/*
 * Drives one game on top of its rules object and keeps the clock, status texts, menu table and
 * auto-save in step with it. New, Select, Next and Previous pass Resign and then Deal, while play
 * within a game changes the rules object, calls Refresh, which also tests for a win, and then
 * ScheduleSave. Three flags carry state between calls: paused_ holds back play, started_ makes a
 * game without moves count as begun, and over_ keeps a finished game from being recorded or
 * auto-saved again.
 */
#include "control/vlmSolitaireType.h"

#include "control/vlmDesktopShortcut.h"
#include "engine/vlmGameNumber.h"
#include "engine/vlmRandom.h"
#include "lib/clFile.h"
#include "playerdata/vlmClimb.h"
#include "playerdata/vlmOpenSavedGame.h"
#include "playerdata/vlmPrompter.h"
#include "playerdata/vlmSavedGame.h"

#include <filesystem>

vlmSolitaireType::vlmSolitaireType(vlmSolitaireGame& game, vlmPrompter& prompter,
                                   vlmGameRecords& records, vlmTickSource& ticks,
                                   std::string player)
    : game_(&game), prompter_(prompter), records_(records), timer_(ticks) {
    player_ = std::move(player);
}

vlmSolitaireType::~vlmSolitaireType() {
    // The callback of a waiting save holds this, so its tick source must be stopped before the
    // object is gone.
    CancelTimedSave();
    timer_.Kill();
}

// ------------------------------------------------------------------ dealing

void vlmSolitaireType::Start(std::int32_t number) {
    if (vlmGameNumber::IsValid(number)) {
        Deal(number);
    } else {
        New();
    }
}

void vlmSolitaireType::Begin(std::int32_t storedNumber, std::int32_t climbLevel,
                             const std::string& autoSavePath) {
    std::error_code error;
    const bool saved = !autoSavePath.empty() && std::filesystem::exists(autoSavePath, error);
    vlmClimb::StartPlan plan = vlmClimb::PlanStart(options_.gameSaving, options_.climbMode, saved,
                                                   storedNumber, climbLevel);
    if (plan.kind == vlmClimb::StartPlan::resume) {
        const vlmOpenOutcome outcome = vlmOpenSavedGame(*game_, autoSavePath);
        if (outcome.kind == vlmOpenOutcome::opened) {
            ContinueRestored(outcome.elapsed);
            return;
        }
        SetAsideAutoSave(autoSavePath, outcome);
        // Planned again as if there were no saved game, so the stored number, a fresh climb or New
        // takes over.
        plan = vlmClimb::PlanStart(options_.gameSaving, options_.climbMode, false, storedNumber,
                                   climbLevel);
    }
    switch (plan.kind) {
    case vlmClimb::StartPlan::deal:
        Deal(plan.number);
        break;
    case vlmClimb::StartPlan::freshClimb:
        // Must come before Deal, which lets the climb level held by the records replace
        // plan.number.
        records_.StartFreshClimb();
        Deal(plan.number);
        break;
    default:
        New();
        break;
    }
}

void vlmSolitaireType::SetAsideAutoSave(const std::string& path, const vlmOpenOutcome& outcome) {
    // Kept for the player rather than overwritten by the next save; he is
    // told once, since the file is no longer there next time.
    const std::string problem = outcome.kind == vlmOpenOutcome::otherGame
                                    ? "is saved for another game, \"" + outcome.gameName + "\""
                                    : outcome.problem;
    const auto aside = cl::SetAside(path);
    std::string message =
        "The saved game \"" + path + "\" cannot be continued: it " + problem + ".";
    message += aside ? " It was kept as \"" + *aside + "\"." : " It could not be moved aside.";
    prompter_.Tell(message + " A game is dealt instead.", "Quillon");
}

bool vlmSolitaireType::AutoSave(const std::string& autoSavePath, bool always, std::string* why) {
    const bool saving = options_.gameSaving || options_.climbMode;
    const bool begun = always || game_->History().Count() > 0 || started_ || options_.climbMode;
    // True also means that there was nothing to write: with saving on but no move, started_ false
    // and no climb, begun is false and no file is touched. False can only come from
    // vlmWriteSavedGame.
    if (!saving || !begun || over_ || autoSavePath.empty()) return true;
    return vlmWriteSavedGame(vlmSavedGameOf(*game_, timer_.Elapsed()), autoSavePath, {}, why);
}

void vlmSolitaireType::SaveAfterMoves(vlmTickSource* ticks, std::function<std::string()> path) {
    // Cancelled while saveTicks_ is still the old source; after the switch, Stop would go to the
    // new one.
    CancelTimedSave();
    saveTicks_ = ticks;
    savePath_ = std::move(path);
}

void vlmSolitaireType::ScheduleSave() {
    if (!saveTicks_ || !savePath_ || over_ || !(options_.gameSaving || options_.climbMode)) return;
    // Each move starts the wait again: a burst of moves is one write.
    saveTicks_->Stop();
    savePending_ = true;
    // With moves at 0 and 1000 ms, the first wait is dropped and the write comes at about 2500 ms.
    saveTicks_->Start(kSaveDelayMs, [this] { SaveNow(); });
}

void vlmSolitaireType::CancelTimedSave() {
    if (saveTicks_ && savePending_) saveTicks_->Stop();
    savePending_ = false;
}

void vlmSolitaireType::SaveNow() {
    // A tick source repeats until it is stopped, so the first tick has to end it or the game would
    // be written every 1500 ms.
    CancelTimedSave();
    const std::string path = savePath_();
    std::string why;
    if (AutoSave(path, false, &why)) {
        // A success, or a call with nothing to save, arms the message again, so a later failure is
        // told once more.
        saveFailureTold_ = false;
        return;
    }
    if (saveFailureTold_) return;
    saveFailureTold_ = true;
    prompter_.Tell("The game could not be saved to \"" + path + "\": " + why + ".", "Quillon");
}

bool vlmSolitaireType::Leave(const std::string& autoSavePath) {
    CancelTimedSave();
    // Stopping before the save fixes the time that is written. Kill afterwards is final: a later
    // Start would set the clock running, but Tick ignores it once killed.
    timer_.Stop();
    const bool written = AutoSave(autoSavePath);
    timer_.Kill();
    return written;
}

void vlmSolitaireType::DealCurrent() {
    Deal(Number());
}

void vlmSolitaireType::Deal(std::int32_t number) {
    // A climb deals its levels in order, whatever number was asked for.
    if (options_.climbMode && records_.ClimbLevel() > 0) number = records_.ClimbLevel();
    // What was waiting to be saved belongs to the deal being replaced.
    CancelTimedSave();
    timer_.Stop();
    // The clock of the previous deal is over: a deal that is won as it
    // lies must not be recorded with the time of another game.
    timer_.SetElapsed(0);
    paused_ = false;
    over_ = false;
    status_.message.clear();
    game_->SetAutoPlayOption(options_.autoPlay);
    game_->SetMarkCompletedOption(options_.markCompleted);
    game_->NewDeal(number);
    RefreshMenus();
    CheckVictory();
    RefreshStatus();
    timer_.Restart();
    started_ = false;
}

bool vlmSolitaireType::Resign(const std::string& caption) {
    vlmMoveHistory& history = game_->History();
    // An untouched game is let go without a question or a loss, and its auto-save stays.
    if (!started_ && history.Count() == 0) return true;
    if (options_.confirmResign &&
        !prompter_.Ask("Do you want to resign the current game?", caption))
        return false;
    // A climb level counts as played once it is on the table: leaving it
    // unfinished is a loss even without a move.
    const bool climbLevelOpen = options_.climbMode && records_.ClimbLevel() == Number();
    // A game that was only restarted has started_ set but no moves, so outside a climb the
    // question may be asked and yet no loss is recorded. over_ keeps a game already won from being
    // counted again as lost.
    if ((history.Count() > 0 || climbLevelOpen) && !over_) {
        timer_.Stop();
        vlmGameResult result;
        result.number = Number();
        result.score = game_->GetScore();
        result.time = timer_.Elapsed();
        result.won = false;
        records_.Record(result);
        game_->Table().PlaySound(vlmSound::loss);
    }
    history.Clear();
    started_ = false;
    CancelTimedSave();
    records_.DeleteAutoSave();
    over_ = true;
    game_->SetEnded(true);
    return true;
}

void vlmSolitaireType::CheckVictory() {
    // Refresh comes here after each move, so over_ is what limits a win to one record; only a deal
    // or a restored game clears it.
    if (over_ || !game_->CheckGameEnd()) return;
    timer_.Stop();
    // Deal comes here with the clock at 0, so a deal that is already won records nothing at this
    // point: over_ stays false and Deal then restarts the clock.
    if (timer_.Elapsed() == 0) return;
    vlmGameResult result;
    result.number = Number();
    result.score = game_->GetScore();
    result.time = timer_.Elapsed();
    result.won = true;
    records_.Record(result);
    game_->Table().PlaySound(vlmSound::victory);
    game_->History().Clear();
    game_->DeleteSnapshot();
    started_ = false;
    CancelTimedSave();
    records_.DeleteAutoSave();
    over_ = true;
    game_->SetEnded(true);
    RefreshMenus();
    // The results dialog must not ask to resign the game it reports.
    const bool confirm = options_.confirmResign;
    // In a climb, Next sets started_ and so gets past Resign's early return; with the option off
    // it asks nothing, and over_, already set, keeps the won level from being recorded as lost.
    options_.confirmResign = false;
    records_.ShowResults(result);
    options_.confirmResign = confirm;
}

// ------------------------------------------------------------------ commands

void vlmSolitaireType::New() {
    if (!Resign("New Game")) return;
    Deal(vlmGameNumber::New(vlmRandom::Global()));
}

void vlmSolitaireType::Select(std::int64_t typed) {
    const std::int32_t number = vlmGameNumber::Select(typed, Number());
    if (!Resign("Select Game")) return;
    Deal(number);
}

void vlmSolitaireType::Next() {
    // Gets past Resign's early return, so that an open level left without a move is still recorded
    // as a loss.
    if (options_.climbMode) started_ = true;
    if (!Resign("Next Game")) return;
    Deal(vlmGameNumber::Next(Number()));
}

void vlmSolitaireType::Previous() {
    if (!Resign("Previous Game")) return;
    Deal(vlmGameNumber::Previous(Number()));
}

void vlmSolitaireType::Restart() {
    if (options_.confirmRestart &&
        !prompter_.Ask("Are you sure that you want to restart this game?", "Restart Game"))
        return;
    // Resign is not used here, so starting over records no loss.
    CancelTimedSave();
    records_.DeleteAutoSave();
    timer_.Stop();
    // Read before DealCurrent, which sets the clock to 0: a climb level restarted after 300 tenths
    // goes on from 300, another game from 0.
    const std::int32_t elapsed = timer_.Elapsed();
    DealCurrent();
    // A climb level keeps the time already spent on it.
    if (options_.climbMode) timer_.SetElapsed(elapsed);
    // Deal has just cleared this; set again, the restarted game counts as begun for AutoSave and
    // Resign even before its first move.
    started_ = true;
}

void vlmSolitaireType::Undo() {
    if (paused_) return;
    game_->Undo();
    // Refresh comes before ScheduleSave: if it finds a win, over_ is set and no wait for a save is
    // started.
    Refresh();
    ScheduleSave();
}

void vlmSolitaireType::Redo() {
    if (paused_) return;
    game_->Redo();
    Refresh();
    ScheduleSave();
}

void vlmSolitaireType::Snapshot() {
    if (paused_) return;
    game_->Snapshot();
    RefreshMenus();
    ScheduleSave();
}

void vlmSolitaireType::UndoToSnapshot() {
    if (paused_) return;
    game_->UndoToSnapshot();
    Refresh();
    ScheduleSave();
}

void vlmSolitaireType::Hint() {
    if (paused_) {
        game_->Table().PlaySound(vlmSound::warning);
        return;
    }
    if (game_->IsEnded()) return;
    if (game_->PlayHint()) {
        started_ = true;
        status_.message.clear();
    } else {
        status_.message = kNoHintText;
    }
    Refresh();
    ScheduleSave();
}

void vlmSolitaireType::AutoMove() {
    if (paused_ || game_->IsEnded()) return;
    if (game_->AutoMove()) started_ = true;
    Refresh();
    ScheduleSave();
}

vlmVerdict vlmSolitaireType::Move(const vlmMove& move) {
    if (paused_ || game_->IsEnded()) return vlmVerdict::Refused(vlmRefusal::kind);
    const vlmVerdict verdict = game_->PlayMove(move);
    if (verdict) started_ = true;
    Refresh();
    if (verdict) ScheduleSave();
    return verdict;
}

void vlmSolitaireType::Pause() {
    paused_ = !paused_;
    if (paused_) {
        timer_.Stop();
        status_.message = kPausedText;
        RefreshMenus();
        return;
    }
    status_.message.clear();
    // Start keeps the elapsed tenths, unlike Restart, so the clock goes on from where the pause
    // stopped it.
    timer_.Start();
    game_->UpdatePiles();
    Refresh();
}

void vlmSolitaireType::Favorite() {
    options_.favorite = !options_.favorite;
    RefreshMenus();
}

void vlmSolitaireType::GameSaving() {
    // A climb is saved whatever this option says, so in climb mode the command leaves it alone.
    if (!options_.climbMode) options_.gameSaving = !options_.gameSaving;
    RefreshMenus();
}

void vlmSolitaireType::AutoPlay() {
    options_.autoPlay = !options_.autoPlay;
    game_->SetAutoPlayOption(options_.autoPlay);
    if (options_.autoPlay) AutoMove();
    RefreshMenus();
}

void vlmSolitaireType::DesktopShortcut() {
    if (shortcuts_) vlmCreateDesktopShortcut(*shortcuts_, prompter_, player_, game_->Name());
}

void vlmSolitaireType::ContinueRestored(std::int32_t elapsed) {
    over_ = false;
    game_->SetEnded(false);
    paused_ = false;
    status_.message.clear();
    game_->SetAutoPlayOption(options_.autoPlay);
    game_->Replay();
    // Set before CheckVictory, so a restored game that turns out to be won is recorded with its
    // own time.
    timer_.SetElapsed(elapsed);
    RefreshMenus();
    CheckVictory();
    RefreshStatus();
    // The clock runs on only if the check above did not end the game.
    if (!over_) timer_.Start();
    started_ = true;
}

vlmCommandResult vlmSolitaireType::Run(const vlmCommand& step) {
    using Kind = vlmCommand::Kind;
    // These are handled before the pause test, so a paused game can still be resumed or replaced.
    // The result is the default one even when the player declined to resign.
    switch (step.kind) {
    case Kind::newGame:
        New();
        return {};
    case Kind::next:
        Next();
        return {};
    case Kind::previous:
        Previous();
        return {};
    case Kind::restart:
        Restart();
        return {};
    case Kind::pause:
        Pause();
        return {};
    default:
        break;
    }
    if (paused_) {
        game_->Table().PlaySound(vlmSound::warning);
        return {false, vlmRefusal::none, "the game is paused"};
    }
    const vlmCommandResult result = vlmRunCommand(*game_, step);
    if (result && game_->History().Count() > 0) started_ = true;
    status_.message =
        step.kind == Kind::hint && result.done == false && !game_->IsEnded() ? kNoHintText : "";
    Refresh();
    if (result) ScheduleSave();
    return result;
}

void vlmSolitaireType::Refresh() {
    RefreshMenus();
    CheckVictory();
    RefreshStatus();
}

vlmPerGameSettings vlmSolitaireType::GameSettings() const {
    vlmPerGameSettings settings;
    settings.deal = Number();
    settings.favorite = options_.favorite;
    settings.autoPlay = options_.autoPlay;
    return settings;
}

// ------------------------------------------------------------------ texts and menus

std::string vlmSolitaireType::Title() const {
    std::string title = "Quillon: " + game_->Name() + " [" + player_ + "]";
    if (options_.climbMode) title += " - Climb Mode";
    return title;
}

std::string vlmSolitaireType::StockWasteText() const {
    std::int32_t stock = 0, waste = 0;
    for (const vlmPile* pile : game_->PilesOf(vlmPileType::stock)) stock += pile->Count();
    for (const vlmPile* pile : game_->PilesOf(vlmPileType::waste)) waste += pile->Count();
    // CountOf rather than the card sums decides which parts appear, so a waste that holds no cards
    // still shows, as in " Stock: 24  Waste: 0".
    const bool hasStock = game_->CountOf(vlmPileType::stock) > 0;
    const bool hasWaste = game_->CountOf(vlmPileType::waste) > 0;
    if (hasStock && hasWaste)
        return " Stock: " + std::to_string(stock) + "  Waste: " + std::to_string(waste);
    if (hasStock) return " Stock: " + std::to_string(stock);
    if (hasWaste) return " Waste: " + std::to_string(waste);
    return {};
}

std::string vlmSolitaireType::RedealText() const {
    const vlmRulesSettings& rules = game_->RulesSettings();
    if (rules.stockLimit <= 0 && rules.symbolLimit <= 0) return {};
    std::int32_t left = 0;
    for (const vlmPile* pile : game_->PilesOf(vlmPileType::stock)) left += pile->RedealsLeft();
    for (const vlmPile* pile : game_->PilesOf(vlmPileType::symbol)) left += pile->RedealsLeft();
    return " ReDeals: " + std::to_string(left);
}

void vlmSolitaireType::RefreshStatus() {
    status_.gameNumber = "Game #" + std::to_string(Number());
    status_.score = " score: " + std::to_string(game_->GetScore());
    status_.stockWaste = StockWasteText();
    status_.redeals = RedealText();
    if (!options_.clock) status_.clock.clear();
    // Handed over on every refresh so that a change of the option takes effect; the text itself
    // first appears with the next counted tick.
    timer_.ShowClock(options_.clock, [this](const std::string& text) { status_.clock = text; });
    if (paused_) status_.message = kPausedText;
}

void vlmSolitaireType::RefreshMenus() {
    namespace id = vlmCommandId;
    const vlmMoveHistory& history = game_->History();
    const bool autoPlayable = game_->IsAutoPlayAllowed();
    const bool climb = options_.climbMode;
    // Each row gives the command, whether it can be chosen and whether it is ticked. With the
    // history at 3 of 5 moves, undo and redo are both open; in climb mode the commands that would
    // break the order of levels are closed.
    menu_ = {
        {id::undo, !paused_ && history.Position() > 0, false},
        {id::redo, !paused_ && history.Position() < history.Count(), false},
        {id::undoToSnapshot, game_->HasSnapshot(), false},
        {id::hint, !paused_, false},
        {id::autoMove, !paused_ && game_->CanAnyCardGoToFoundation(), false},
        {id::pause, true, paused_},
        {id::autoPlay, autoPlayable, autoPlayable && options_.autoPlay},
        {id::gameSaving, !climb, climb || options_.gameSaving},
        {id::favorite, true, options_.favorite},
        {id::newGame, !climb, false},
        {id::select, !climb, false},
        {id::previous, !climb, false},
        {id::open, !climb, false},
    };
    RefreshStatus();
}

std::vector<vlmCommandState> vlmSolitaireType::MenuState() const {
    return menu_;
}

// The pointer goes into menu_, which RefreshMenus fills anew, so it must be used before the next
// refresh. A command without a row gives null, as does every command before the first refresh.
const vlmCommandState* vlmSolitaireType::StateOf(std::int32_t command) const {
    for (const vlmCommandState& state : menu_)
        if (state.command == command) return &state;
    return nullptr;
}
