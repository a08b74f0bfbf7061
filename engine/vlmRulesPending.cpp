// INTERIM entry point of automatic play, which is not built yet: it reports
// that it made no move. It moves to a file of its own when that rule lands.
#include "engine/vlmSolitaireGame.h"

bool vlmSolitaireGame::AutoPlayStep() {
    return false;
}
