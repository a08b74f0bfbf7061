#include "cli/Commands.h"

#include "lib/clFile.h"
#include "lib/clZlib.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace quillon::cli {
namespace {

struct Context {
    std::vector<std::string> args; // after the command word
    std::FILE* out;
    std::FILE* err;

    int Fail(const std::string& message) const {
        std::fprintf(err, "quillon-cli: %s\n", message.c_str());
        return kExitError;
    }
};

int Pack(const Context& c) {
    if (c.args.size() != 2) return c.Fail("usage: pack IN.xml OUT.vlmgames");
    auto text = cl::ReadFile(c.args[0]);
    if (!text) return c.Fail(c.args[0] + ": cannot read: " + std::strerror(errno));
    auto packed = cl::Deflate(*text);
    if (packed.empty()) return c.Fail(c.args[0] + ": cannot compress");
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
    if (text.status != cl::InflateStatus::ok) return c.Fail(c.args[0] + ": " + cl::Describe(text.status));
    std::string_view bytes(reinterpret_cast<const char*>(text.bytes.data()), text.bytes.size());
    if (c.args.size() == 2) {
        if (!cl::WriteFileAtomic(c.args[1], bytes))
            return c.Fail(c.args[1] + ": cannot write: " + std::strerror(errno));
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), c.out) != bytes.size()) {
        return c.Fail("cannot write to standard output");
    }
    return kExitOk;
}

struct Command {
    const char* name;
    const char* synopsis;
    std::function<int(const Context&)> run;
};

int Help(const Context& c);

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = {
        {"pack", "pack IN.xml OUT.vlmgames    compress an XML game file", Pack},
        {"unpack", "unpack IN.vlmgames [OUT.xml]  inflate a game file (to standard output without OUT)",
         Unpack},
        {"help", "help                         list the commands", Help},
    };
    return table;
}

int Help(const Context& c) {
    std::fprintf(c.out, "usage: quillon-cli [options] COMMAND ARGS...\n\ncommands:\n");
    for (const auto& command : Commands()) std::fprintf(c.out, "  %s\n", command.synopsis);
    return kExitOk;
}

} // namespace

int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    Context c{{}, out, err};
    if (args.empty()) {
        Help(c);
        return kExitError;
    }
    std::string word = args[0];
    if (word == "--help" || word == "-h") word = "help";
    c.args.assign(args.begin() + 1, args.end());
    for (const auto& command : Commands())
        if (word == command.name) return command.run(c);
    return c.Fail("unknown command '" + word + "' (see --help)");
}

} // namespace quillon::cli
