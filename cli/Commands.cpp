#include "cli/Commands.h"

#include "cli/CommandTable.h"

namespace quillon::cli {

int Context::Fail(const std::string& message) const {
    std::fprintf(err, "quillon-cli: %s\n", message.c_str());
    return kExitError;
}

int Context::Fail(const clFailure& failure) const {
    return Fail(failure.Text());
}

namespace {

std::vector<Command> AllCommands() {
    std::vector<Command> all;
    for (auto group : {FileCommands, GameCommands, CardCommands, PlayCommands}) {
        auto commands = group();
        all.insert(all.end(), commands.begin(), commands.end());
    }
    return all;
}

int Help(const Context& c) {
    std::fprintf(
        c.out,
        "usage: quillon-cli [--data DIR] [--games FILE] [--custom FILE] [--json] [--autoplay]\n"
        "                   COMMAND ARGS...\n\ncommands:\n");
    for (const auto& command : AllCommands()) std::fprintf(c.out, "  %s\n", command.synopsis);
    return kExitOk;
}

} // namespace

int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    Context c{{}, {}, out, err};
    size_t i = 0;
    // Global options come before the command word.
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::string& a = args[i];
        std::string* value = a == "--data"     ? &c.options.dataDir
                             : a == "--games"  ? &c.options.gamesFile
                             : a == "--custom" ? &c.options.customFile
                                               : nullptr;
        if (value) {
            if (++i == args.size()) return c.Fail(a + " needs a value");
            *value = args[i];
        } else if (a == "--json") {
            c.options.json = true;
        } else if (a == "--autoplay") {
            c.options.autoplay = true;
        } else if (a == "--help") {
            return Help(c);
        } else {
            return c.Fail("unknown option '" + a + "' (see --help)");
        }
    }
    if (i == args.size()) {
        Help(c);
        return kExitError;
    }
    std::string word = args[i];
    c.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    if (word == "help" || word == "-h") return Help(c);
    for (const auto& command : AllCommands())
        if (word == command.name) return command.run(c);
    return c.Fail("unknown command '" + word + "' (see --help)");
}

} // namespace quillon::cli
