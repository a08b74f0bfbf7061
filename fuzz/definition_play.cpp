// A game definition, a line "%%", then commands one a line (the text form
// of vlmCommand: "T0>F1", "T0:3>T5", "undo", "restart", ...), the first line
// a game number. The game is dealt and the commands played; after every
// one each card lies in one place and none is lost (but those a match took
// out of play), and at the end the recorded history verifies by replay and
// rebuilds the very same table.
//
//   <LAYOUT><TABLEAU count="4"/><FOUNDATION count="4"/></LAYOUT>
//   %%
//   7
//   T0>T1
//   undo
#include "FuzzGame.h"
#include "engine/vlmCommand.h"
#include "engine/vlmTableText.h"

#include <string>

namespace {

constexpr std::size_t kMostCommands = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find("\n%%\n");
    if (separator == std::string_view::npos) return 0;
    std::string_view commands = input.substr(separator + 4);
    auto game = quillon::fuzz::OpenGame(input.substr(0, separator));
    if (!game) return 0;
    game->NewDeal(quillon::fuzz::TakeNumber(commands));
    const std::int32_t cards = quillon::fuzz::CardsOnTable(*game);

    std::size_t count = 0;
    while (!commands.empty() && count < kMostCommands) {
        const std::size_t end = commands.find('\n');
        const std::string_view line = commands.substr(0, end);
        commands = end == std::string_view::npos ? std::string_view() : commands.substr(end + 1);
        const auto command = vlmParseCommand(line);
        if (!command) continue;
        ++count;
        const std::string before = vlmTableState(game->Table());
        if (!vlmRunCommand(*game, *command) && vlmTableState(game->Table()) != before)
            __builtin_trap(); // a refused command changed the table
        // Matching takes cards out of play; every other card stays.
        if (quillon::fuzz::CardsOnTable(*game) + quillon::fuzz::CardsRemoved(*game) != cards)
            __builtin_trap();
    }
    const std::string live = vlmTableState(game->Table());
    if (!game->VerifyMoves()) __builtin_trap();
    if (vlmTableState(game->Table()) != live) __builtin_trap();
    return 0;
}
