// Arbitrary bytes as a compressed game file. A failed inflate leaves the
// document empty; a successful one gives a tree that round-trips.
#include "lib/clXMLDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clXMLDocument doc;
    // A small ceiling keeps each run fast (the inflate target covers the
    // doubling of the room); what is tried here is the path from bytes to a
    // tree or to an empty document.
    bool ok = doc.DecryptBytes({data, size}, size_t{64} << 10);
    if (!ok) {
        if (!doc.Write().empty() || doc.CountElements(nullptr) != 0) __builtin_trap();
        return 0;
    }
    clXMLDocument again;
    again.Parse(doc.Write());
    if (!again.SameTree(doc)) __builtin_trap();
    return 0;
}
