// INTERIM entry points of rules that are not built yet: the FORCE follow-up
// actions and the stock and pile actions. Each reports that
// it did nothing, so moves of kinds 2 and 6 are refused (never half-applied)
// and no follow-up is made. They move to files of their
// own when those rules land.
#include "engine/vlmSolitaireGame.h"

void vlmSolitaireGame::RunForceAction() {}

bool vlmSolitaireGame::RefreshStock(bool /*animate*/) {
    return false;
}

bool vlmSolitaireGame::RunPileAction(std::int32_t /*code*/, bool /*animate*/) {
    return false;
}
