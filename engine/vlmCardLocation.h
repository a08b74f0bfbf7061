#pragma once
// A place on the table: pile type, pile index within its type, card index
// within the pile. Moves, hints, hit tests and saved games name cards by it.

#include <cstdint>

struct vlmCardLocation {
    std::int32_t pileType = 0;
    std::int32_t pileIndex = 0;
    std::int32_t cardIndex = 0;

    // Equal types and: type 0 always; types 1..5 both indexes; symbols (6)
    // the pile index, since a symbol holds at most one card; others never,
    // so a location of an unknown type matches nothing, itself included.
    bool operator==(const vlmCardLocation& other) const;
    // Equal types and, for types 1..6, equal pile indexes (the type alone
    // decides for any other type).
    bool SamePile(const vlmCardLocation& other) const;
};
