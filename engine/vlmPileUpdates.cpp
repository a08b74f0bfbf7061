// INTERIM pile updates: the move limits and the UPDATE rules that recompute
// pile settings after every change are built in this file later. Until then
// the piles keep the settings their definition and the deal gave them.
#include "engine/vlmSolitaireGame.h"

void vlmSolitaireGame::UpdatePiles() {}
