/*
 * Turns one command line into the call of one command. Run sorts the words into global options and
 * the rest, takes the first remaining word as the command and hands the others on in
 * Context::args. The table is put together anew from the group functions for each lookup and each
 * help text, so a group missing from AllCommands can neither be run nor listed. What a command
 * returns becomes the result of Run, and messages of Context::Fail pass through Printable on their
 * way to the error stream.
 */
#include "cli/Commands.h"

#include "cli/CommandTable.h"

namespace quillon::cli {

// Bytes are compared as unsigned, since a plain char from 0x80 up may be negative and would then
// count as below 0x20. Such bytes pass unchanged, while ESC comes out as the four characters \x1B.
std::string Printable(const std::string& text, bool keepLineEnds) {
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte < 0x20 && !(keepLineEnds && ch == '\n')) || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

int Context::Fail(const std::string& message) const {
    std::fprintf(err, "quillon-cli: %s\n", Printable(message, true).c_str());
    return kExitError;
}

int Context::Fail(const clFailure& failure) const {
    return Fail(failure.Text());
}

namespace {

std::vector<Command> AllCommands() {
    std::vector<Command> all;
    for (auto group : {FileCommands, GameCommands, CardCommands, PlayCommands, PlayerCommands,
                       RenderCommands, DescribeCommands}) {
        auto commands = group();
        all.insert(all.end(), commands.begin(), commands.end());
    }
    return all;
}

int Help(const Context& c) {
    std::fprintf(
        c.out,
        "usage: quillon-cli [--data DIR] [--games FILE] [--custom FILE] [--json] [--autoplay]\n"
        "                   [--home DIR] [--player NAME] [--save FILE] [--record --time TENTHS]\n"
        "                   COMMAND ARGS...\n"
        "options may also follow the command and its arguments\n\ncommands:\n");
    for (const auto& command : AllCommands()) std::fprintf(c.out, "  %s\n", command.synopsis);
    return kExitOk;
}

} // namespace

int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    Context c{{}, {}, out, err};
    // Global options may stand anywhere, before or after the steps; every
    // other word keeps its order.
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* value = a == "--data"     ? &c.options.dataDir
                             : a == "--games"  ? &c.options.gamesFile
                             : a == "--custom" ? &c.options.customFile
                             : a == "--home"   ? &c.options.home
                             : a == "--player" ? &c.options.player
                             : a == "--save"   ? &c.options.saveFile
                             : a == "--time"   ? &c.options.time
                                               : nullptr;
        if (value) {
            // The next word is the value whatever it looks like: "--save --json" names a file
            // "--json". Advancing i here also keeps the loop from reading the value as a word of
            // its own. A repeated option keeps its last value.
            if (++i == args.size()) return c.Fail(a + " needs a value");
            *value = args[i];
        } else if (a == "--json") {
            c.options.json = true;
        } else if (a == "--autoplay") {
            c.options.autoplay = true;
        } else if (a == "--record") {
            c.options.record = true;
        } else if (a == "--help") {
            // Acts as soon as it is met, so a bad option standing before it is reported instead.
            return Help(c);
        } else if (a.starts_with("--") && rest.empty()) {
            return c.Fail("unknown option '" + a + "' (see --help)");
        } else {
            rest.push_back(a); // a command's own options ("players --add NAME") stay with it
        }
    }
    // A bare call shows the help but still gives the error status, so a script does not take it
    // for success.
    if (rest.empty()) {
        Help(c);
        return kExitError;
    }
    std::string word = rest.front();
    c.args.assign(rest.begin() + 1, rest.end());
    if (word == "help" || word == "-h") return Help(c);
    for (const auto& command : AllCommands())
        if (word == command.name) return command.run(c);
    return c.Fail("unknown command '" + word + "' (see --help)");
}

} // namespace quillon::cli
