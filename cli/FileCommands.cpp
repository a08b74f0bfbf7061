// pack and unpack: game files between plain XML and the compressed form.
#include "cli/CommandTable.h"
#include "lib/clFile.h"
#include "lib/clZlib.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace quillon::cli {
namespace {

int Pack(const Context& c) {
    if (c.args.size() != 2) return c.Fail("usage: pack IN.xml OUT.vlmgames");
    auto text = cl::ReadFile(c.args[0]);
    if (!text) return c.Fail(c.args[0] + ": cannot read: " + std::strerror(errno));
    auto packed = cl::Deflate(*text);
    // An empty result counts as failure. Returning here, before the write, leaves a file already
    // at OUT as it was.
    if (packed.empty()) return c.Fail(c.args[0] + ": cannot compress");
    // The view only points into packed, which must stay alive until the write is done.
    std::string_view bytes(reinterpret_cast<const char*>(packed.data()), packed.size());
    if (!cl::WriteFileAtomic(c.args[1], bytes))
        return c.Fail(c.args[1] + ": cannot write: " + std::strerror(errno));
    return kExitOk;
}

int Unpack(const Context& c) {
    if (c.args.empty() || c.args.size() > 2) return c.Fail("usage: unpack IN.vlmgames [OUT.xml]");
    auto packed = cl::ReadFile(c.args[0]);
    if (!packed) return c.Fail(c.args[0] + ": cannot read: " + std::strerror(errno));
    auto text = cl::Inflate(*packed);
    // Tested before the bytes are used, so a file that fails to inflate produces no partial
    // output, neither in OUT nor on the output stream.
    if (text.status != cl::InflateStatus::ok)
        return c.Fail(c.args[0] + ": " + cl::Describe(text.status));
    std::string_view bytes(reinterpret_cast<const char*>(text.bytes.data()), text.bytes.size());
    // Without OUT the bytes go to c.out by count and not as a C string, so a zero byte does not
    // end them early. A short count from fwrite is reported as an error, and an empty text passes
    // because 0 equals 0.
    if (c.args.size() == 2) {
        if (!cl::WriteFileAtomic(c.args[1], bytes))
            return c.Fail(c.args[1] + ": cannot write: " + std::strerror(errno));
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), c.out) != bytes.size()) {
        return c.Fail("cannot write to standard output");
    }
    return kExitOk;
}

} // namespace

std::vector<Command> FileCommands() {
    return {
        {"pack", "pack IN.xml OUT.vlmgames        compress an XML game file", Pack},
        {"unpack",
         "unpack IN.vlmgames [OUT.xml]    inflate a game file (to standard output without OUT)",
         Unpack},
    };
}

} // namespace quillon::cli
