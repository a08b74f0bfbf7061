// A saved game opened into a game with pile actions on two piles: any bytes
// must be refused with a reason or open to a table whose moves replay again
// to the same table, with no card in two places.
#include "FuzzGame.h"
#include "engine/vlmTableText.h"
#include "playerdata/vlmOpenSavedGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kGame =
    R"(<LAYOUT><TABLEAU count="4"><START count="13"/><MOVE type="any"/><BUILD type="any"/>
    </TABLEAU><RESERVE/><SYMBOL/><SYMBOL/></LAYOUT>
    <RULES><ACTION><SYMBOL action="redealtableau" limit="2"/></ACTION></RULES>)";

// The opening reads a file: the bytes go to one of our own.
const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string pattern = "/tmp/quillon-fuzz-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto game = quillon::fuzz::OpenGame(kGame);
    if (!game) std::abort();
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    const vlmOpenOutcome outcome = vlmOpenSavedGame(*game, ScratchFile());
    if (outcome.kind == vlmOpenOutcome::opened) {
        const std::string table = vlmTableState(game->Table());
        if (!game->VerifyMoves() || vlmTableState(game->Table()) != table) __builtin_trap();
    } else if (outcome.problem.empty() && outcome.kind != vlmOpenOutcome::otherGame) {
        __builtin_trap(); // refused without a reason for the player
    }
    (void)quillon::fuzz::CardsOnTable(*game);
    return 0;
}
