#pragma once
// Reads one game's definition - its GAME element in the game file - into the
// settings and piles the engine plays with: GOAL, CARDS, LAYOUT, DEAL and
// RULES, in that order whatever their order in the file. Damaged or hostile
// values never fail: unknown names and keywords fall back to documented
// codes and numbers that do not parse read as 0. A definition is refused only
// when a pile's size cannot be applied or it asks for more piles than a
// game's pile tables hold.

#include "engine/vlmGameSettings.h"
#include "lib/clFailure.h"

class vlmGameInfo;

class vlmTemplateReader {
public:
    // Reads the definition of a catalogue entry into `out`, which starts from
    // a fresh vlmGameDefinition. False, with `out` back to fresh and `failure`
    // filled when given, when the definition is refused or the entry has no
    // element to read. A failure carries the name the game's template layer
    // reports it under in error reports ("vlmSolitaireTemplate::SetPile",
    // ...), whichever object does the reading, and a sentence naming the game.
    static bool Read(const vlmGameInfo& entry, vlmGameDefinition& out,
                     clFailure* failure = nullptr);
};
