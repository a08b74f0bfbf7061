// Arbitrary bytes through the XML parser. Whatever tree a parse builds must
// survive being written and read back: the second tree equals the first and
// writing it again gives the same text.
#include "lib/clXMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Visits every node with the cursor, as the callers do, and reads a few
// attributes on the way.
void Walk(clXMLDocument& doc) {
    int depth = 0;
    for (;;) {
        int n = 0;
        bool b = false;
        double r = 0;
        doc.GetAttributeInt("a", n);
        doc.GetAttributeDec("a", n);
        doc.GetAttributeReal("a", r);
        doc.GetAttributeBool("a", b);
        if (doc.GetName()) (void)doc.CountElements(doc.GetName());
        if (doc.FirstChild()) {
            ++depth;
            continue;
        }
        while (!doc.NextChild()) {
            if (depth == 0) return;
            doc.LeaveElement();
            --depth;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    clXMLDocument first;
    first.Parse(text);
    std::string written = first.Write();

    clXMLDocument second;
    second.Parse(written);
    if (!second.SameTree(first)) __builtin_trap();
    if (second.Write() != written) __builtin_trap();

    Walk(first);
    // Building inside the first element: the edited tree must round-trip
    // as well. (Values are set already normal, since a read normalises them;
    // only names the parser gave an element are reused as element names, as
    // the building calls take any text and do not vet it. At the top
    // level, removing the first element could leave text in front, which a
    // read skips.)
    while (first.LeaveElement()) {
    }
    if (first.FirstChild() && first.GetKind() == clXMLKind::element) {
        first.SetAttribute("a", "x&y");
        first.SetAttribute("a", "&lt; \xA0'\"");
        if (first.FirstChild()) {
            bool element = first.GetKind() == clXMLKind::element;
            std::string name = element ? first.GetName() : "";
            first.LeaveElement();
            if (element) {
                first.RemoveElement(name.c_str());
                if (first.AddElement(name.c_str())) first.SetAttributeBool("b", true);
            }
        }
        second.Parse(first.Write());
        if (!second.SameTree(first)) __builtin_trap();
    }
    return 0;
}
