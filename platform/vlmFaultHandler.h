#pragma once
// The last line of defence: a processor fault (bad memory access, division
// by zero, illegal instruction, bus error) anywhere in the program is shown
// to the player in one message box, appended as a report to "velmora.error"
// in the documents folder (else the player data folder), and ends the program with exit code -3. An
// exception that reaches the top of the program is reported the same way
// without details and ends it with -2.
//
// The handler runs inside a signal, so everything it does between the fault
// and the exit uses only async-signal-safe calls: fixed buffers, our own
// number formatting, open/write/close, fork/execv for the message box.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vlmFault {

inline constexpr int kFaultExit = -3;
inline constexpr int kUnidentifiedExit = -2;
// The program shows the fault message box when started with this argument
// followed by the message (the faulting process cannot run a window).
inline constexpr const char* kMessageArgument = "--fault-message";

// A fault as the report describes it; codes follow the classic fault-code
// numbering the reports have always used (0xC0000005 access violation ...).
struct Record {
    std::uint32_t code = 0;
    std::uint32_t flags = 0;
    std::uintptr_t address = 0; // the instruction that faulted
    std::uint32_t parameterCount = 0;
    std::uintptr_t parameters[15] = {};
};

// One line describing the fault, at most 512 characters and a line feed,
// into `out` (always terminated); the length written.
std::size_t Describe(const Record& record, char* out, std::size_t size);

// The whole message-box text for a fault (`record` non-null) or for an
// unidentified error.
std::size_t MessageText(const Record* record, char* out, std::size_t size);

struct Settings {
    std::string errorFile = "velmora.error";
    // The program to start with kMessageArgument for the message box; empty
    // shows none (tests, and a session without a display).
    std::string messageProgram;
};

// Installs the handlers for SIGSEGV, SIGFPE, SIGILL, SIGBUS and SIGTRAP on
// an alternate stack (so a stack overflow is reported too). Call first
// thing at start-up, on the main thread.
void Install(const Settings& settings);
// The error file in use; "velmora.error" until Install names another.
const std::string& ErrorFile();
// The error file: "velmora.error" in the documents folder, or in the player
// data folder (made when missing) when there is no documents folder; the
// bare name only when neither is known.
std::string ErrorFileIn(const std::string& documentsFolder, const std::string& dataFolder = {});

// Appends the report of an unidentified error (an exception at the top of
// the program); the message box is the caller's, who can still use the
// window system.
void ReportUnidentified();

} // namespace vlmFault
