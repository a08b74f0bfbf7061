#pragma once
// Short card names ("QS", "10H", "AC") so a failing deal reads like a deal.

#include "engine/vlmDeck.h"

#include <string>
#include <vector>

std::string CardName(const vlmCard& card);
// Names of deck cards first .. first + n - 1.
std::vector<std::string> DeckNames(const vlmDeck& deck, int first, int n);
