// INTERIM rules for the moves of the matching games (pair and group
// removals, kinds 3 and 4). They refuse every such move until the matching
// rules are built; this file then gives way to theirs.
#include "engine/vlmLegality.h"

namespace vlmRules {

bool IsPairLegal(const vlmTable& /*table*/, std::int32_t /*a*/, std::int32_t /*b*/) {
    return false;
}

bool IsGroupLegal(const vlmTable& /*table*/, std::int32_t /*count*/,
                  const std::int32_t* /*serials*/) {
    return false;
}

} // namespace vlmRules
