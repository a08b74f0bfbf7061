// describe: the line the status bar shows for each pile of a dealt game, so
// a player (and the tests) can read the rules the definition gives a pile.
#include "cli/CommandTable.h"
#include "cli/Json.h"
#include "definitions/vlmRuleText.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"

#include <charconv>
#include <string>

namespace quillon::cli {
namespace {

int Describe(const Context& c) {
    if (c.args.empty() || c.args.size() > 2) return c.Fail("usage: describe GAME [NUMBER]");
    std::int32_t number = 1;
    if (c.args.size() == 2) {
        const std::string& text = c.args[1];
        // from_chars stops at the first character that does not fit, so the end is checked too:
        // "12x" reads 12 but stops at the x and is refused. A number above 2147483647 sets error,
        // and "-5" parses but falls to the test for less than 1.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || number < 1)
            return c.Fail("game number '" + text + "' is not in 1..2147483647");
    }
    OpenedGame opened;
    int status = kExitOk;
    // OpenGame has already printed the reason, so only its status is passed on.
    if (!OpenGame(c, c.args[0], number, opened, status)) return status;
    const vlmSolitaireGame& game = *opened.game;
    std::string out;
    if (c.options.json) {
        out = "{\"game\": " + JsonString(game.Name()) +
              ", \"number\": " + std::to_string(game.GameNumber()) + ", \"piles\": [";
        // The separator goes before each pile, with a comma from the second one on, so the last
        // entry has none after it and an empty list still closes properly.
        bool first = true;
        for (const vlmPile* pile : game.AllPiles()) {
            out += (first ? "\n  " : ",\n  ");
            first = false;
            out += "{\"name\": " + JsonString(vlmPileName(*pile)) +
                   ", \"text\": " + JsonString(vlmRuleText::Describe(*pile)) + "}";
        }
        out += "\n]}\n";
    } else {
        for (const vlmPile* pile : game.AllPiles())
            out += vlmPileName(*pile) + ":" + vlmRuleText::Describe(*pile) + "\n";
    }
    // The text is gathered first and written in one call, after the last pile has been described.
    std::fputs(out.c_str(), c.out);
    return kExitOk;
}

} // namespace

std::vector<Command> DescribeCommands() {
    return {
        {"describe",
         "describe GAME [NUMBER]          each pile's rules as the status bar shows them, after\n"
         "                                  the deal of NUMBER (default 1)",
         Describe},
    };
}

} // namespace quillon::cli
