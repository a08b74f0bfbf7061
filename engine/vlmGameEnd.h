#pragma once
// Whether a table shows a won game, and its score, by the goal object and
// scoring of the GOAL element. Both are pure functions of the table: no
// state, nothing allocated, so they can run after every move, undo and redo.
// A code the rules do not know plays as the default code.

#include <cstdint>

class vlmPile;
class vlmTable;

// Told about every foundation or tableau pile a goal finds full, for the
// completion mark the player may ask for.
class vlmCompletionMarker {
public:
    virtual ~vlmCompletionMarker() = default;
    virtual void MarkCompleted(const vlmPile& pile) = 0;
};

// Null marker: nothing is marked.
bool vlmCheckGameEnd(const vlmTable& table, vlmCompletionMarker* marker = nullptr);
std::int32_t vlmGetScore(const vlmTable& table);

// Cards of the deck set without jokers (the "N" the scores count from).
std::int32_t vlmCardsInSet(const vlmTable& table);
