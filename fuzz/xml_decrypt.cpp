// Arbitrary text as the content of a compressed game file: the bytes are
// compressed first, so every input reaches the parser through the inflater
// (raw bytes would almost never be a zlib stream; the inflate target takes
// those). Decrypting must give the tree Parse gives for the same text, and
// that tree must round-trip through Write.
#include "lib/clXMLDocument.h"
#include "lib/clZlib.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto packed = cl::Deflate({data, size});
    if (packed.empty()) __builtin_trap();
    clXMLDocument doc;
    // A small ceiling keeps each run fast; past it the document stays empty.
    const size_t ceiling = size_t{64} << 10;
    bool ok = doc.DecryptBytes(packed, ceiling);
    if (ok != (size <= ceiling)) __builtin_trap();
    if (!ok) {
        if (!doc.Write().empty() || doc.CountElements(nullptr) != 0) __builtin_trap();
        return 0;
    }
    clXMLDocument parsed;
    parsed.Parse({reinterpret_cast<const char*>(data), size});
    if (!parsed.SameTree(doc)) __builtin_trap();
    clXMLDocument again;
    again.Parse(doc.Write());
    if (!again.SameTree(doc)) __builtin_trap();
    return 0;
}
