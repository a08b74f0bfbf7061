// deal and play: a numbered deal of a game, and a game played step by step
// through the same operations the window uses, printed as the table text.
#include "cli/CommandTable.h"
#include "cli/Json.h"
#include "control/vlmSolitaireType.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmCommand.h"
#include "engine/vlmFailure.h"
#include "engine/vlmGameEnd.h"
#include "engine/vlmGameNumber.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"
#include "playerdata/vlmPrompter.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon::cli {
namespace {

// Digits only, 1..2147483647.
std::optional<std::int32_t> ParseNumber(const std::string& text) {
    // At most 12 characters get through, so v stays below 10^12 and the multiplication below
    // cannot overflow int64. Leading zeros count towards the 12: "000000000007" reads as 7, one
    // more zero is refused.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    // The range is tested on the 64-bit value, before the cast. "2147483648" therefore fails here
    // instead of wrapping to a negative number.
    if (!vlmGameNumber::IsValid(v)) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Game control as the tool runs it: no clock (the elapsed time stays 0, so
// no result is recorded by the steps themselves; --record does that
// afterwards), no questions (every confirmation option is off).
class NoClock final : public vlmTickSource {
public:
    // The callback is dropped, so no tick ever reaches the game control.
    void Start(std::int32_t, std::function<void()>) override {}
    void Stop() override {}
};
class NoQuestions final : public vlmPrompter {
public:
    // No folder is picked. Ask answers yes, so a question that is asked anyway cannot stop a step.
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string&, const std::string&) override {}
};
class NoRecords final : public vlmGameRecords {
public:
    // Results are dropped here because RecordGame writes them itself, after the last step and only
    // with --record. It also deletes the automatic save of a won deal.
    void Record(const vlmGameResult&) override {}
    void DeleteAutoSave() override {}
};

// Runs commands on a game that the caller owns and must keep alive. The order of the members
// matters: type is built from the three objects above it, so they must be constructed before it
// and destroyed after it.
struct Control {
    NoClock clock;
    NoQuestions questions;
    NoRecords records;
    vlmSolitaireType type;

    Control(vlmSolitaireGame& game, bool autoPlay) : type(game, questions, records, clock, {}) {
        // The option is set before Refresh, so the first refresh already works with it.
        type.Options().autoPlay = autoPlay;
        type.Refresh();
    }
};

// The status bar's parts, for the JSON output.
std::string StatusJson(const vlmStatusTexts& status) {
    // The text starts with a comma because Play appends it to the step list, and TableJson puts
    // both behind its own last member.
    std::string out = ",\n  \"status\": [";
    bool first = true;
    for (const std::string* part : {&status.gameNumber, &status.score, &status.stockWaste,
                                    &status.redeals, &status.message}) {
        // Empty parts are left out, so a place in the array has no fixed meaning: without a score,
        // the stock text moves up into its position.
        if (part->empty()) continue;
        out += (first ? "" : ", ") + JsonString(*part);
        first = false;
    }
    return out + "]";
}

} // namespace

// Constructor and destructor are defined here, where vlmSolitaireGame is a complete type;
// destroying the owned game needs that.
OpenedGame::OpenedGame() = default;
OpenedGame::~OpenedGame() = default;

// Loads the catalogue, finds the entry, reads its definition, builds the game and deals. On false,
// status holds the exit code and opened may be half filled: the catalogue can be loaded while game
// is still null. Callers may use *opened.game only after true.
bool OpenGame(const Context& c, const std::string& name, std::int32_t number, OpenedGame& opened,
              int& status) {
    if (!LoadCatalogue(c, opened.catalogue, status)) return false;
    // The full name wins over the base name, so a base name equal to another game's full name
    // finds that other game. The entry found is used further down, while the catalogue stays in
    // opened.
    const vlmGameInfo* entry = opened.catalogue.FindByName(name);
    if (!entry) entry = opened.catalogue.FindByBaseName(name);
    if (!entry) {
        status = c.Fail("no game named \"" + name + "\" in " + GameFilePath(c.options));
        return false;
    }
    vlmGameDefinition definition;
    clFailure failure;
    if (!vlmTemplateReader::Read(*entry, definition, &failure)) {
        status = c.Fail(failure);
        return false;
    }
    try {
        // A definition can be read without error and still not make a playable game. The
        // constructor then throws, and the exception is turned into an exit code here. The
        // definition is moved from and must not be used after this.
        opened.game = std::make_unique<vlmSolitaireGame>(std::move(definition), entry->name);
    } catch (const vlmFailure& e) {
        status = c.Fail(clFailure{e.Operation(), "game \"" + entry->name + "\" cannot be set up"});
        return false;
    }
    // Layout size and autoplay option are set before NewDeal, so that the deal already runs with
    // them.
    opened.game->SetLayoutSize(entry->layoutWidth, entry->layoutHeight);
    opened.game->SetAutoPlayOption(c.options.autoplay);
    opened.game->NewDeal(number);
    return true;
}

namespace {

// Cards are listed from index 0 up, so a card's place in the array is the number a step such as
// T0:3 uses. An empty pile gives "cards": [].
std::string PilesJson(const vlmSolitaireGame& game) {
    std::string out = "[";
    bool firstPile = true;
    for (const vlmPile* pile : game.AllPiles()) {
        out += firstPile ? "\n    " : ",\n    ";
        firstPile = false;
        out += "{\"name\": " + JsonString(vlmPileName(*pile)) +
               ", \"type\": " + JsonString(vlmPileTypeName(pile->PileType())) +
               ", \"index\": " + std::to_string(pile->typeIndex) + ", \"cards\": [";
        for (std::int32_t i = 0; i < pile->Count(); ++i) {
            const vlmCard& card = *pile->At(i);
            if (i > 0) out += ", ";
            out += "{\"card\": " + JsonString(vlmCardName(card)) +
                   ", \"faceDown\": " + (card.faceDown ? "true" : "false") +
                   ", \"blocked\": " + (card.blocked ? "true" : "false") + "}";
        }
        out += "]}";
    }
    return out + "\n  ]";
}

// The table as one JSON object; `extra` holds further members.
std::string TableJson(const vlmSolitaireGame& game, const std::string& extra) {
    // extra is inserted after the history member and before the closing brace. It must be empty or
    // start with a comma, otherwise the object is not valid JSON.
    const vlmMoveHistory& h = game.History();
    return "{\n  \"game\": " + JsonString(game.Name()) +
           ",\n  \"number\": " + std::to_string(game.GameNumber()) +
           ",\n  \"piles\": " + PilesJson(game) +
           ",\n  \"score\": " + std::to_string(vlmGetScore(game.Table())) +
           ",\n  \"won\": " + (vlmCheckGameEnd(game.Table()) ? "true" : "false") +
           ",\n  \"history\": {\"position\": " + std::to_string(h.Position()) +
           ", \"count\": " + std::to_string(h.Count()) + "}" + extra + "\n}\n";
}

} // namespace

// jsonExtra appears only with the JSON option; the plain table text ignores it. Anything a reader
// of the plain text needs must be printed separately, as Play does for a refused step.
void PrintTable(const Context& c, const vlmSolitaireGame& game, const std::string& jsonExtra) {
    const std::string text = c.options.json ? TableJson(game, jsonExtra) : vlmTableText(game);
    std::fputs(text.c_str(), c.out);
}

namespace {

int Deal(const Context& c) {
    if (c.args.size() != 2) return c.Fail("usage: deal GAME NUMBER");
    // The number is checked before OpenGame, so a bad one is reported without loading the
    // catalogue.
    const auto number = ParseNumber(c.args[1]);
    if (!number) return c.Fail("game number '" + c.args[1] + "' is not in 1..2147483647");
    OpenedGame opened;
    int status = kExitOk;
    if (!OpenGame(c, c.args[0], *number, opened, status)) return status;
    PrintTable(c, *opened.game);
    return kExitOk;
}

// Steps from the command line; "-" stands for the lines of standard input
// (blank lines and lines starting with '#' are skipped).
std::vector<std::string> StepTexts(const std::vector<std::string>& args) {
    // Arguments 0 and 1 are the game and its number, so steps begin at 2. Order is kept: with
    // "T0>F1 - undo" the lines of standard input come between the two. A second "-" adds nothing,
    // as the input is already at its end.
    std::vector<std::string> texts;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] != "-") {
            texts.push_back(args[i]);
            continue;
        }
        for (std::string line; std::getline(std::cin, line);) {
            // The carriage return is in the set so that an empty line with a Windows line ending
            // counts as blank. A '#' starts a comment only as the first character after blanks,
            // not behind a step.
            const std::size_t first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos || line[first] == '#') continue;
            texts.push_back(line);
        }
    }
    return texts;
}

// The rule that refused a move, when one did: ", \"rule\": \"buildRule\"".
std::string RuleJson(const vlmCommandResult& result) {
    // The leading comma lets the caller append this straight after the "reason" member. With no
    // refusal code the member is left out.
    if (result.refusal == vlmRefusal::none) return {};
    return ", \"rule\": " + JsonString(vlmRefusalName(result.refusal));
}

int Play(const Context& c) {
    std::int32_t number = 0;
    std::vector<vlmCommand> steps;
    int status = kExitOk;
    // All steps are parsed before the game is opened, so a malformed step at the end means that
    // none is played.
    if (!ReadNumberAndSteps(c, "usage: play GAME NUMBER STEP...", number, steps, status))
        return status;
    OpenedGame opened;
    if (!OpenGame(c, c.args[0], number, opened, status)) return status;
    vlmSolitaireGame& game = *opened.game;

    Control control(game, c.options.autoplay);
    // refused is the index of the refused step, and steps.size() stands for none, which also keeps
    // the loop going. With three steps and the second refused it becomes 1: the list shows done,
    // refused, not run, and the messages say step 2.
    std::size_t refused = steps.size();
    // Declared outside the loop because the reason and the rule of the refused step are still
    // needed for the output below.
    vlmCommandResult result;
    for (std::size_t i = 0; i < steps.size() && refused == steps.size(); ++i)
        if (!(result = control.type.Run(steps[i]))) refused = i;
    const std::string& reason = result.reason;

    if (c.options.json) {
        std::string list = ",\n  \"steps\": [";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const char* outcome = i < refused ? "done" : i == refused ? "refused" : "not run";
            list += std::string(i ? ",\n    " : "\n    ") +
                    "{\"step\": " + JsonString(steps[i].text) + ", \"outcome\": \"" + outcome +
                    "\"" +
                    (i == refused ? ", \"reason\": " + JsonString(reason) + RuleJson(result) : "") +
                    "}";
        }
        // Without steps the bracket closes on the same line, giving "steps": [].
        list += steps.empty() ? "]" : "\n  ]";
        if (refused < steps.size())
            list += ",\n  \"refused\": {\"index\": " + std::to_string(refused + 1) +
                    ", \"step\": " + JsonString(steps[refused].text) +
                    ", \"reason\": " + JsonString(reason) + RuleJson(result) + "}";
        PrintTable(c, game, list + StatusJson(control.type.Status()));
    } else {
        if (refused < steps.size())
            std::fprintf(c.out, "refused step %zu: %s\n", refused + 1, steps[refused].text.c_str());
        // The table is printed after a refusal too, and shows the position the earlier steps led
        // to.
        PrintTable(c, game);
    }
    // Saving and recording happen only when every step was carried out. After a refusal FinishPlay
    // is skipped, and the reason goes to standard error so that the table output stays readable by
    // a program.
    if (refused == steps.size()) return FinishPlay(c, opened);
    std::fprintf(c.err, "quillon-cli: step %zu (%s) refused: %s\n", refused + 1,
                 steps[refused].text.c_str(), reason.c_str());
    return kExitRefused;
}

// Every hint the game would give after the steps, in the order the hint
// search finds them; none is played.
int Hints(const Context& c) {
    std::int32_t number = 0;
    std::vector<vlmCommand> steps;
    int status = kExitOk;
    if (!ReadNumberAndSteps(c, "usage: hints GAME NUMBER [STEP...]", number, steps, status))
        return status;
    OpenedGame opened;
    if (!OpenGame(c, c.args[0], number, opened, status)) return status;
    vlmSolitaireGame& game = *opened.game;
    // The control built in RunSteps is gone when it returns. The moves remain in game, and
    // ListHints works on that position.
    if (!RunSteps(c, game, steps, status)) return status;
    const std::vector<vlmMove> hints = game.ListHints();
    if (c.options.json) {
        std::string out = "{\"game\": " + JsonString(game.Name()) +
                          ", \"number\": " + std::to_string(game.GameNumber()) + ", \"hints\": [";
        for (std::size_t i = 0; i < hints.size(); ++i)
            out += (i ? ", " : "") + JsonString(vlmMoveText(hints[i]));
        out += "]}\n";
        std::fputs(out.c_str(), c.out);
    } else if (hints.empty()) {
        std::fputs("no suggested moves available\n", c.out);
    } else {
        for (const vlmMove& hint : hints) std::fprintf(c.out, "%s\n", vlmMoveText(hint).c_str());
    }
    // Having no hint is a normal answer and also ends with success.
    return kExitOk;
}

} // namespace

// Shared by play and hints. Requires the game and the number, but accepts an empty step list. The
// game name is not checked here; that is left to OpenGame.
bool ReadNumberAndSteps(const Context& c, const char* usage, std::int32_t& number,
                        std::vector<vlmCommand>& steps, int& status) {
    if (c.args.size() < 2) {
        status = c.Fail(usage);
        return false;
    }
    const auto parsed = ParseNumber(c.args[1]);
    if (!parsed) {
        status = c.Fail("game number '" + c.args[1] + "' is not in 1..2147483647");
        return false;
    }
    number = *parsed;
    for (const std::string& text : StepTexts(c.args)) {
        std::string why;
        auto step = vlmParseCommand(text, &why);
        if (!step) {
            // The number is the count of steps read so far plus one: after two good steps the bad
            // one is step 3. Skipped blank and comment lines are not counted, so for standard
            // input this is not a line number.
            status = c.Fail("step " + std::to_string(steps.size() + 1) + ": " + why);
            return false;
        }
        steps.push_back(std::move(*step));
    }
    return true;
}

// Stops at the first refused step. The steps before it stay played, so after false the game is in
// a position between the start and the wanted one.
bool RunSteps(const Context& c, vlmSolitaireGame& game, const std::vector<vlmCommand>& steps,
              int& status) {
    Control control(game, c.options.autoplay);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const vlmCommandResult result = control.type.Run(steps[i]); !result) {
            std::fprintf(c.err, "quillon-cli: step %zu (%s) refused: %s\n", i + 1,
                         steps[i].text.c_str(), result.reason.c_str());
            status = kExitRefused;
            return false;
        }
    }
    return true;
}

// The usage part of each text is padded with spaces so that the descriptions start in the same
// column. A longer usage needs the padding adjusted.
std::vector<Command> PlayCommands() {
    return {
        {"deal", "deal GAME NUMBER                print the opening table of a numbered deal",
         Deal},
        {"play",
         "play GAME NUMBER STEP...        play steps (T0>F1, T0:3>T5, undo, redo, snapshot,\n"
         "                                  backsnap, restart, hint, automove; - reads steps\n"
         "                                  from standard input)",
         Play},
        {"hints",
         "hints GAME NUMBER [STEP...]     list every hint after the steps, in the order given",
         Hints},
    };
}

} // namespace quillon::cli
