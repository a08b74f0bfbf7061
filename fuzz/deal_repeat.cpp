// Two game numbers, then the body of one GAME element: deal n, deal m, deal
// n again. A number and a definition fix the table, so the two deals of n
// must be the same table, field by field.
//
//   117 5 <DEAL method="autofill"/><LAYOUT>...</LAYOUT>
#include "FuzzGame.h"
#include "engine/vlmTableText.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t n = quillon::fuzz::TakeNumber(text);
    const std::int32_t m = quillon::fuzz::TakeNumber(text);
    auto game = quillon::fuzz::OpenGame(text);
    if (!game) return 0;
    game->NewDeal(n);
    const std::string first = vlmTableState(game->Table());
    game->NewDeal(m);
    game->NewDeal(n);
    if (vlmTableState(game->Table()) != first) __builtin_trap();
    return 0;
}
