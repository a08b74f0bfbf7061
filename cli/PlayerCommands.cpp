// players, stats and open, and what `play` does after its steps with --save
// and --record: the player data of the window, driven from the command line.
// Settings live in the user's settings file and player data in the per-user
// data folder, or under --home DIR instead.
#include "cli/CommandTable.h"
#include "cli/Json.h"
#include "engine/vlmCodes.h"
#include "engine/vlmGameEnd.h"
#include "engine/vlmSolitaireGame.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmOpenSavedGame.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmPlayers.h"
#include "playerdata/vlmSavedGame.h"
#include "playerdata/vlmStatistics.h"
#include "playerdata/vlmStatisticsLists.h"

#ifdef QUILLON_HAVE_PLATFORM
#include "platform/vlmQtSettingsStore.h"
#endif

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace quillon::cli {
namespace {

// The number of results stats shows; older ones are dropped from the list but still count in the
// totals.
constexpr std::size_t kLastResults = 10;

// The settings store, the options record and the data folders of one run.
struct PlayerSession {
    // The store is declared before the options because these are built on it. Members are
    // destroyed in reverse order, so the options go first.
    std::unique_ptr<vlmSettingsStore> store;
    std::unique_ptr<vlmOptions> options;
    vlmDataFolders folders{""};
    std::FILE* err = stderr;

    // What happens to the player's data is told on standard error.
    vlmPlayerContext PlayerContext() const {
        // The name is read at the time of the call, so a player must have been chosen before. The
        // context holds a bare pointer to the store and must not outlive the session.
        const std::string& name = options->global.player;
        // Copied into a local so that the lambda captures the stream itself and not this session.
        std::FILE* to = err;
        return {store.get(), name, folders.PlayerFolder(name), vlmLocalNow,
                [to](const std::string& message) {
                    std::fprintf(to, "quillon-cli: %s\n", message.c_str());
                }};
    }
};

// Without the platform part this always fails, so players, stats and --record end here in such a
// build. open and --save need no session and still work.
bool OpenSession(const Context& c, PlayerSession& s, int& status) {
    s.err = c.err;
#ifdef QUILLON_HAVE_PLATFORM
    (void)status;
    auto store = std::make_unique<vlmQtSettingsStore>(vlmDataFolders::SettingsFile(c.options.home));
    // A problem with the store is told, but the run goes on.
    if (!store->Problem().empty())
        std::fprintf(c.err, "quillon-cli: %s\n", store->Problem().c_str());
    // The store must be in its final place before the options are built on it in the next line.
    s.store = std::move(store);
    s.options = std::make_unique<vlmOptions>(*s.store);
    s.folders = vlmDataFolders::ForUser(c.options.home);
    return true;
#else
    (void)s;
    status = c.Fail("this quillon-cli was built without the settings store (Qt Core)");
    return false;
#endif
}

// What was written to the settings is kept, or the run fails saying why.
bool Commit(const Context& c, PlayerSession& s, const std::string& doing, int& status) {
    // The text in doing becomes the start of the error message, so it should say what could not be
    // done.
    std::string why;
    if (s.store->Commit(&why)) return true;
    status = c.Fail(doing + ": " + why);
    return false;
}

// The current player: --player NAME (created on first use), else the stored
// one, else the first one.
bool ChoosePlayer(const Context& c, PlayerSession& s, const vlmGameCatalogue* catalogue,
                  int& status) {
    // The name is checked before the session is opened, so an unusable one is turned down before
    // the settings are touched.
    if (!c.options.player.empty()) {
        if (const auto problem = vlmPlayerNameProblem(c.options.player)) {
            status = c.Fail(*problem);
            return false;
        }
    }
    if (!OpenSession(c, s, status)) return false;
    const vlmPlayerStart start = vlmStartPlayer(*s.options, c.options.player);
    if (start == vlmPlayerStart::needName) {
        status = c.Fail("there is no player yet: name one with --player NAME");
        return false;
    }
    // The choice is committed first, so that no summaries are built for a player who could not be
    // saved.
    if (!Commit(c, s, "cannot save the player \"" + s.options->global.player + "\"", status))
        return false;
    // Deleting a player leaves his files in the folder, so a name created anew can find old
    // results there. The summaries are therefore rebuilt for a created player. A null catalogue
    // skips this.
    if (start == vlmPlayerStart::created && catalogue)
        vlmRebuildAllSummaries(s.PlayerContext(), catalogue->Entries());
    return true;
}

const vlmGameInfo* FindGame(const Context& c, const vlmGameCatalogue& catalogue,
                            const std::string& name, int& status) {
    // Uses the same order as OpenGame, full name before base name, so a name means the same game
    // in every command. The result points into the catalogue, which must outlive it; on null,
    // status holds the exit code.
    const vlmGameInfo* entry = catalogue.FindByName(name);
    if (!entry) entry = catalogue.FindByBaseName(name);
    if (!entry) status = c.Fail("no game named \"" + name + "\" in " + GameFilePath(c.options));
    return entry;
}

// ------------------------------------------------------------ players

int Players(const Context& c) {
    PlayerSession s;
    int status = kExitOk;
    if (!OpenSession(c, s, status)) return status;
    vlmOptions& options = *s.options;
    // This command does not go through ChoosePlayer and has to load the global settings itself,
    // before global.player is read or saved.
    options.LoadGlobal();
    if (c.args.size() == 2 && (c.args[0] == "--add" || c.args[0] == "--delete")) {
        const std::string& name = c.args[1];
        const bool exists = s.store->KeyExists(vlmOptions::PlayerKey(name));
        if (c.args[0] == "--add") {
            if (const auto problem = vlmPlayerNameProblem(name)) return c.Fail(*problem);
            if (exists) return c.Fail("there is already a player named \"" + name + "\"");
            const std::string doing = "cannot add the player \"" + name + "\"";
            // Both ways out of this branch are failures. Commit is called only to learn the
            // store's reason; if it succeeds, the general message is used.
            if (!options.CreatePlayer(name)) {
                // The store's reason when it has one.
                if (!Commit(c, s, doing, status)) return status;
                return c.Fail(doing);
            }
            // The first player added becomes the current one. Adding another leaves the current
            // player as he is.
            if (options.global.player.empty()) {
                options.global.player = name;
                options.SaveGlobal();
            }
            if (!Commit(c, s, doing, status)) return status;
            std::fprintf(c.out, "added player %s\n", name.c_str());
        } else {
            // Only an empty name is refused here. The full name check is left to --add, so a
            // stored player whose name would not pass it can still be deleted.
            if (name.empty()) return c.Fail("a player needs a name");
            if (!exists) return c.Fail("there is no player named \"" + name + "\"");
            options.DeletePlayer(name);
            if (!Commit(c, s, "cannot delete the player \"" + name + "\"", status)) return status;
            std::fprintf(c.out, "deleted player %s; his files stay in %s\n", name.c_str(),
                         s.folders.PlayerFolder(name).c_str());
        }
        return kExitOk;
    }
    // An incomplete form such as --add without a name also ends here, since the branch above wants
    // exactly two arguments.
    if (!c.args.empty()) return c.Fail("usage: players [--add NAME | --delete NAME]");
    // The player a start would choose (the stored one may have been deleted).
    vlmStartPlayer(options, "");
    // With no players the JSON holds an empty list and the plain output prints nothing; neither is
    // an error.
    const auto names = options.Players();
    if (c.options.json) {
        std::string list;
        // A quoted name is at least two characters long, so list is empty only before the first
        // one and the comma is placed correctly.
        for (const auto& name : names) list += (list.empty() ? "" : ", ") + JsonString(name);
        std::fprintf(c.out, "{\"players\": [%s], \"current\": %s}\n", list.c_str(),
                     JsonString(options.global.player).c_str());
        return kExitOk;
    }
    for (const auto& name : names)
        std::fprintf(c.out, "%s %s\n", name == options.global.player ? "*" : " ", name.c_str());
    return kExitOk;
}

// ------------------------------------------------------------ stats

std::string TallyJson(const vlmTally& t) {
    // Widens every value to one type, so that the members can be joined whatever integer type the
    // tally returns.
    auto n = [](std::int64_t v) { return std::to_string(v); };
    return "{\"games\": " + n(t.Games()) + ", \"wins\": " + n(t.Wins()) +
           ", \"losses\": " + n(t.Losses()) + ", \"totalScore\": " + n(t.TotalScore()) +
           ", \"averageScore\": " + n(t.AverageScore()) +
           ", \"bestWinningTime\": " + n(t.BestWinningTime()) +
           ", \"averageTime\": " + n(t.AverageTime()) + ", \"streak\": " + n(t.Streak()) +
           ", \"streakIsWinning\": " + (t.StreakIsWinning() ? "true" : "false") + "}";
}

int Stats(const Context& c) {
    if (c.args.size() != 1) return c.Fail("usage: stats GAME");
    vlmGameCatalogue catalogue;
    int status = kExitOk;
    // The game is looked up before the player is chosen. ChoosePlayer can create a player, and a
    // mistyped game name should not leave one behind.
    if (!LoadCatalogue(c, catalogue, status)) return status;
    const vlmGameInfo* entry = FindGame(c, catalogue, c.args[0], status);
    if (!entry) return status;
    PlayerSession s;
    if (!ChoosePlayer(c, s, &catalogue, status)) return status;
    vlmStatistics statistics(s.PlayerContext());
    statistics.Load(entry->baseName, entry->name, false);
    const bool climbMode = s.options->player.climbmode;
    const auto summary = vlmSummaryRows(statistics.All(), false, climbMode);
    auto rows = vlmResultRows(statistics.All());
    // Keeps the last ten rows in their order: of 25 rows the first 15 are erased. The test is
    // needed because with fewer than ten rows the iterator would lie before the beginning.
    if (rows.size() > kLastResults) rows.erase(rows.begin(), rows.end() - kLastResults);

    if (c.options.json) {
        std::string out = "{\n  \"game\": " + JsonString(entry->name) +
                          ",\n  \"player\": " + JsonString(s.options->global.player) +
                          ",\n  \"all\": " + TallyJson(statistics.All()) +
                          ",\n  \"standard\": " + TallyJson(statistics.Standard()) +
                          ",\n  \"climb\": " + TallyJson(statistics.Climb()) +
                          ",\n  \"summary\": [";
        for (std::size_t i = 0; i < summary.size(); ++i)
            out += (i ? ", " : "") + JsonString(summary[i]);
        out += "],\n  \"results\": [";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The JSON gives the plain numbers of the result, while the text output below uses the
            // formatted strings of the row. Only the date is taken from the row in both.
            const vlmGameResult& r = *rows[i].result;
            out += std::string(i ? ",\n    " : "\n    ") +
                   "{\"game\": " + std::to_string(r.number) +
                   ", \"climb\": " + (r.climb ? "true" : "false") +
                   ", \"won\": " + (r.won ? "true" : "false") +
                   ", \"score\": " + std::to_string(r.score) +
                   ", \"time\": " + std::to_string(r.time) +
                   ", \"date\": " + JsonString(rows[i].date) + "}";
        }
        out += rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
        std::fputs(out.c_str(), c.out);
        return kExitOk;
    }
    std::fprintf(c.out, "Statistics for %s (player %s)\n", entry->name.c_str(),
                 s.options->global.player.c_str());
    for (const auto& line : summary) std::fprintf(c.out, "%s\n", line.c_str());
    // Without results the output ends after the summary, with no empty table.
    if (rows.empty()) return kExitOk;
    std::fprintf(c.out, "\nLast results:\n");
    std::string header;
    // The columns depend on the date option, and so does the last field of the rows below. Both
    // must use the same setting, or header and rows no longer match.
    for (const auto& column : vlmResultColumns(s.options->player.datetime)) {
        char cell[32];
        // Pads to ten characters like the rows below. A title too long for the buffer is cut off
        // and not written past its end.
        std::snprintf(cell, sizeof cell, "%-10s", column.title);
        header += cell;
    }
    std::fprintf(c.out, "%s\n", header.c_str());
    for (const auto& row : rows) {
        // The score carries the outcome, for example "120 W" for a win and "120 L" for a loss.
        std::fprintf(c.out, "%-10s%-10s%-10s%s\n", (row.score + (row.won ? " W" : " L")).c_str(),
                     row.time.c_str(), row.game.c_str(),
                     s.options->player.datetime ? row.date.c_str() : "");
    }
    return kExitOk;
}

// ------------------------------------------------------------ open

int Open(const Context& c) {
    if (c.args.size() != 1) return c.Fail("usage: open FILE");
    const std::string& path = c.args[0];
    // The name comes first because the right game has to be set up before the saved moves can be
    // replayed in it.
    const auto name = vlmReadSavedGameName(path);
    if (!name) {
        // No name could be read, so the whole file is read once more just to get a reason for the
        // message. The reader needs a history to fill, and moves is declared before saved so that
        // it outlives the pointer.
        vlmMoveHistory moves;
        vlmSavedGame saved;
        saved.history = &moves;
        vlmReadSavedGame(saved, path);
        return c.Fail(path + ": " + (saved.problem.empty() ? "not a saved game" : saved.problem));
    }
    OpenedGame opened;
    int status = kExitOk;
    // OpenGame needs some valid number, and 1 serves only to set the game up. The saved game is
    // then opened over this deal.
    if (!OpenGame(c, *name, 1, opened, status)) return status;
    const vlmOpenOutcome outcome = vlmOpenSavedGame(*opened.game, path);
    if (outcome.kind != vlmOpenOutcome::opened)
        return c.Fail(path + ": " +
                      (outcome.problem.empty() ? "cannot be opened" : outcome.problem));
    // The elapsed time appears in the JSON output only, as PrintTable leaves the extra members out
    // of the plain text.
    PrintTable(c, *opened.game, ",\n  \"elapsed\": " + std::to_string(outcome.elapsed));
    return kExitOk;
}

// ------------------------------------------------------------ after play

// The time --record gives a result: what the game's clock would show, which
// stops at 59999 tenths and never records a win at 0.
bool RecordTime(const Context& c, bool won, std::int32_t& time, int& status) {
    const std::string& text = c.options.time;
    const char* usage = "--record needs --time TENTHS, the game's time in tenths of a second "
                        "(1..59999 for a win, 0..59999 for a loss)";
    // With one to five digits and nothing else, std::stoi can neither throw nor overflow; the
    // largest value is 99999. Signs and blanks are refused too.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos) {
        status = c.Fail(usage);
        return false;
    }
    time = std::stoi(text);
    // "60000" passes the test above and is stopped here. A time of 0 is refused for a win and
    // accepted for a loss.
    if (time > 59999 || (won && time == 0)) {
        status = c.Fail(usage);
        return false;
    }
    return true;
}

// Records what the game itself would record, or says why nothing was.
int RecordGame(const Context& c, OpenedGame& opened) {
    // Checks everything that can be checked before it writes: first the entry and the time, then
    // the player, then whether a move was made. After that it records the result, commits the
    // settings and, for a win, deletes the automatic save.
    const vlmSolitaireGame& game = *opened.game;
    int status = kExitOk;
    // Looked up again because the game knows only its name, while the statistics also need the
    // base name.
    const vlmGameInfo* entry = FindGame(c, opened.catalogue, game.Name(), status);
    if (!entry) return status;
    // There are two outcomes only: a game that is not won when the steps end is recorded as a
    // loss.
    const bool won = vlmCheckGameEnd(game.Table());
    std::int32_t time = 0;
    // Comes before ChoosePlayer, which can create a player, so a missing or bad --time leaves the
    // settings alone.
    if (!RecordTime(c, won, time, status)) return status;
    PlayerSession s;
    if (!ChoosePlayer(c, s, &opened.catalogue, status)) return status;
    const bool climb = s.options->player.climbmode;
    // A game given up counts only once a move was made; a climb level counts
    // once it is dealt.
    if (!won && !climb && game.History().Count() == 0)
        return c.Fail("nothing recorded: no move was made");
    // Taken once the player is chosen, so that statistics, date and folder all belong to the same
    // player.
    const vlmPlayerContext context = s.PlayerContext();
    vlmStatistics statistics(context);
    statistics.Load(entry->baseName, entry->name, true);
    vlmGameResult result;
    result.number = game.GameNumber();
    result.score = vlmGetScore(game.Table());
    result.time = time;
    result.won = won;
    result.date = context.clock();
    // Recording can fail in two ways, each with its own message; both end the run before the
    // settings are committed or the automatic save is touched.
    const vlmRecordOutcome outcome = statistics.Record(entry->baseName, result, climb);
    if (outcome.kind == vlmRecordOutcome::duplicate)
        return c.Fail("not recorded: the same result was just recorded");
    if (outcome.kind == vlmRecordOutcome::notSaved) return c.Fail(outcome.failure);
    // The result is already recorded at this point. The message says so, because only the summary
    // is missing and the same command should not simply be repeated.
    if (!Commit(c, s, "the result was recorded, but the statistics summary could not be written",
                status))
        return status;
    // The automatic save is deleted after the win has been recorded, so a failure above leaves it
    // in place. A loss does not touch it.
    if (won && !vlmDeleteAutoSave(context.folder, entry->baseName, climb))
        return c.Fail("the result was recorded, but the saved game of the won deal could not be "
                      "deleted from " +
                      context.folder);
    // Goes to standard error, since standard output already holds the table or the JSON object.
    std::fprintf(c.err, "quillon-cli: recorded a %s of %s %d for %s (score %d, time %s)\n",
                 won ? "win" : "loss", entry->name.c_str(), result.number, context.player.c_str(),
                 result.score, vlmFormatTime(time).c_str());
    return kExitOk;
}

} // namespace

// Play calls this once all steps are done and the table is printed; its result is the exit code of
// the run. With both options the file is saved first, and if that fails nothing is recorded.
int FinishPlay(const Context& c, OpenedGame& opened) {
    vlmSolitaireGame& game = *opened.game;
    if (!c.options.saveFile.empty()) {
        // The tool has no clock: the game is saved with none run.
        const vlmSavedGame saved = vlmSavedGameOf(game, 0);
        std::string why;
        if (!vlmWriteSavedGame(saved, c.options.saveFile, {}, &why))
            return c.Fail(c.options.saveFile + ": cannot write: " + why);
    }
    if (c.options.record) return RecordGame(c, opened);
    return kExitOk;
}

// Each entry joins a command's name, its help text and the function that runs it; a new command of
// this group needs only an entry here.
std::vector<Command> PlayerCommands() {
    return {
        {"players",
         "players [--add NAME | --delete NAME]  list, add or delete players (* marks the current "
         "one)",
         Players},
        {"stats",
         "stats GAME                      the player's statistics of a game and the last results",
         Stats},
        {"open",
         "open FILE                       read a saved game, replay and verify it, print the table",
         Open},
    };
}

} // namespace quillon::cli
