// Statistics logs may be edited by hand or cut off: any bytes are read line by
// line without a crash.
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmTally.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlmTally tally;
    // Both ways of taking a damaged header: stopping, and keeping its lines.
    for (auto rule : {vlmGameLog::HeaderRule::stop, vlmGameLog::HeaderRule::salvage})
        vlmGameLog::Read(
            std::span<const unsigned char>(data, size),
            [&tally](const std::optional<vlmGameResult>& r) {
                if (r) {
                    tally.Add(*r);
                    // A line we accept formats back to itself.
                    if (!vlmGameLog::ParseLine(vlmGameLog::FormatLine(*r).substr(
                            0, vlmGameLog::FormatLine(*r).size() - 2)))
                        __builtin_trap();
                }
                return true;
            },
            rule);
    (void)tally.Recent();
    return 0;
}
