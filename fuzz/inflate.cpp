// Arbitrary bytes through the game-file inflater with a small ceiling.
#include "lib/clZlib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = cl::Inflate({data, size}, cl::kInflateFirstRoom * 4);
    if (result.status != cl::InflateStatus::ok && !result.bytes.empty()) __builtin_trap();
    return 0;
}
