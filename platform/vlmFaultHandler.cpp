/*
 * Turns a fatal processor signal into a message for the player and a text report, then ends the
 * process. Install runs first and fills g_state with paths, the UTC offset and the stack bounds,
 * so that OnFault can read them without allocating. FromSignal then translates the signal into a
 * Record, MessageText and Describe word it, and the Add functions build the report in g_report
 * through Text, which Append adds to the error file. ReportUnidentified uses the same buffer and
 * file for errors that come without a signal, and returns to its caller.
 */
#include "platform/vlmFaultHandler.h"

#include "lib/clCivilDate.h"
#include "playerdata/vlmDataFolders.h"

#include <cfenv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace vlmFault {
namespace {

constexpr const char* kProduct = "Quillon";
constexpr const char* kVersion = "4.40";
// The same name is spelled out in kClosing, in State and in the header's Settings, so a change has
// to reach all of them.
constexpr const char* kFileName = "velmora.error";
// Where players send reports; set by the build.
#ifndef QUILLON_SUPPORT_ADDRESS
#define QUILLON_SUPPORT_ADDRESS "support@quillon.invalid"
#endif
constexpr const char* kClosing =
    "Please report this problem to " QUILLON_SUPPORT_ADDRESS
    " with a description of what you were doing when it happened, a copy of the "
    "'velmora.error' file (from your documents folder) and, if you can, a screenshot.\n\n"
    "The program will now exit.";

// Text built in a fixed buffer, never allocating: safe inside a signal.
class Text {
public:
    // Terminated at once, so Data() is a valid empty string before anything is added. The buffer
    // is borrowed and must outlive the Text.
    Text(char* buffer, std::size_t size) : out_(buffer), size_(size) {
        if (size_ > 0) out_[0] = '\0';
    }
    Text& Add(const char* s) {
        while (s && *s) Put(*s++);
        return *this;
    }
    // At least `digits` hexadecimal digits, more when the value needs them.
    Text& Hex(std::uint64_t v, int digits) {
        // Sixteen digits of four bits hold any 64-bit value. They are collected lowest first and
        // put out in reverse: Hex(0x1A, 4) collects 'A' and '1', puts two zeros, then "1A", giving
        // "001A".
        char out[16];
        int n = 0;
        do {
            out[n++] = "0123456789ABCDEF"[v & 15];
            v >>= 4;
        } while (v != 0 && n < 16);
        for (int i = n; i < digits; ++i) Put('0');
        while (n > 0) Put(out[--n]);
        return *this;
    }
    Text& Dec(std::int64_t v, int width = 0, char fill = ' ') {
        char d[24];
        int n = 0;
        const bool negative = v < 0;
        // Negated as unsigned, because the magnitude of the lowest int64 does not fit in a signed
        // one.
        std::uint64_t u =
            negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        do {
            d[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        // The sign is stored with the digits, so it counts toward the width: -5 in width 4 gets
        // two fill characters.
        if (negative) d[n++] = '-';
        for (int i = n; i < width; ++i) Put(fill);
        while (n > 0) Put(d[--n]);
        return *this;
    }
    std::size_t Length() const { return length_; }
    const char* Data() const { return out_; }

private:
    void Put(char c) {
        // One byte stays reserved for the terminator, so a buffer of 4 takes three characters.
        // What does not fit is dropped silently, and a size of 0 writes nothing.
        if (length_ + 1 >= size_) return;
        out_[length_++] = c;
        out_[length_] = '\0';
    }
    char* out_;
    std::size_t size_;
    std::size_t length_ = 0;
};

struct Row {
    std::uint32_t code;
    const char* text;
};
// The access violation code is absent here because Describe words it separately, with the kind of
// access and the address.
constexpr Row kTexts[] = {
    {0x80000002, "Datatype misalignment"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0xC0000006, "In page error"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000025, "Noncontinuable exception"},
    {0xC0000026, "Invalid disposition"},
    {0xC000008C, "Array bounds exceeded"},
    {0xC000008D, "Floating point denormal operand"},
    {0xC000008E, "Floating point divide by zero"},
    {0xC000008F, "Floating point inexact result"},
    {0xC0000090, "Floating point invalid operation"},
    {0xC0000091, "Floating point overflow"},
    {0xC0000092, "Floating point stack check"},
    {0xC0000093, "Floating point underflow"},
    {0xC0000094, "Integer divide by zero"},
    {0xC0000095, "Integer overflow"},
    {0xC0000096, "Privileged instruction"},
    {0xC00000FD, "Stack overflow"},
};
constexpr std::uint32_t kAccessViolation = 0xC0000005;

// Both ends are included. Array bounds (0xC000008C) and the integer codes from 0xC0000094 lie just
// outside, although they too can arrive as SIGFPE.
bool IsFloatingPoint(std::uint32_t code) {
    return code >= 0xC000008D && code <= 0xC0000093;
}

// Everything the handler needs, prepared by Install while allocation was
// still allowed.
struct State {
    // Plain arrays, so the handler needs no std::string; g_errorFile holds the same path for
    // ordinary callers of ErrorFile.
    char errorFile[4096] = "velmora.error";
    char program[4096] = "";
    long utcOffset = 0; // seconds east of UTC when installed
    // Both stay zero when the bounds cannot be found. FromSignal then reports no stack overflow
    // and AddStack follows no frame.
    std::uintptr_t stackLow = 0, stackHigh = 0;
};
State g_state;
std::string g_errorFile = kFileName;
// After a stack overflow the normal stack has no room left to run a handler, so OnFault runs on
// this one.
alignas(16) char g_altStack[64 * 1024];

// "Www Mmm dd hh:mm:ss yyyy\n" of local time, the classic C form.
void AddDate(Text& t) {
    // Starts with Thursday because day 0, 1 January 1970, was one.
    static const char* const kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::int64_t seconds = static_cast<std::int64_t>(time(nullptr)) + g_state.utcOffset;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division rounds toward zero, so a time before 1970 needs a correction: -1 second gives day 0
    // and rest -1, which becomes day -1 and rest 86399, or 23:59:59 on the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The second modulo keeps the index from being negative: day -1 gives -1, then 6, "Wed".
    const char* weekday = kDays[((days % 7) + 7) % 7];
    const clCivilDate date = clCivilFromDays(days);
    t.Add(weekday).Add(" ").Add(kMonths[date.month - 1]).Add(" ").Dec(date.day, 2).Add(" ");
    // A rest of 3725 seconds prints as 01:02:05.
    t.Dec(rest / 3600, 2, '0').Add(":").Dec(rest / 60 % 60, 2, '0').Add(":");
    t.Dec(rest % 60, 2, '0').Add(" ").Dec(date.year).Add("\n");
}

void WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        // write may take fewer bytes than offered, so the loop goes on after the part that was
        // taken. An error or a zero return ends it, and the remainder is dropped rather than tried
        // forever.
        const ssize_t n = write(fd, data, length);
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The report's first line.
void AddHeading(Text& t) {
    t.Add(kProduct).Add(" ").Add(kVersion).Add(" error - ");
    AddDate(t);
}

Record FromSignal(int signal, const siginfo_t* info, const ucontext_t* context) {
    Record r;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(info->si_addr);
#if defined(__x86_64__)
    // For a bad memory access si_addr is the address that was accessed, not the instruction, so
    // the instruction comes from the saved registers.
    r.address = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
    r.address = at;
#endif
    switch (signal) {
    case SIGSEGV: {
        // An access from 64 KiB below the stack's lowest address up to 4 KiB above it counts as an
        // overflow: with stackLow 0x10000000, that is 0x0FFF0000 to 0x10000FFF. The test for zero
        // below matters, as with unknown bounds a null pointer access would fall into this range.
        const bool nearStack = at + 65536 >= g_state.stackLow && at < g_state.stackLow + 4096;
        if (g_state.stackLow != 0 && nearStack) {
            r.code = 0xC00000FD;
            break;
        }
        r.code = kAccessViolation;
        // Describe relies on this layout: the first parameter is the kind of access (0 read, 1
        // write), the second the address.
        r.parameterCount = 2;
#if defined(__x86_64__)
        // Bit 1 of the page-fault error code: the access was a write.
        r.parameters[0] = (context->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
#endif
        r.parameters[1] = at;
        break;
    }
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV:
            r.code = 0xC0000094;
            break;
        case FPE_INTOVF:
            r.code = 0xC0000095;
            break;
        case FPE_FLTDIV:
            r.code = 0xC000008E;
            break;
        case FPE_FLTOVF:
            r.code = 0xC0000091;
            break;
        case FPE_FLTUND:
            r.code = 0xC0000093;
            break;
        case FPE_FLTRES:
            r.code = 0xC000008F;
            break;
        case FPE_FLTINV:
            r.code = 0xC0000090;
            break;
        // Reported as array bounds, which IsFloatingPoint does not count, so OnFault leaves the
        // floating point flags alone for it.
        case FPE_FLTSUB:
            r.code = 0xC000008C;
            break;
        default:
            r.code = 0xC0000090;
            break;
        }
        break;
    case SIGILL:
        // A privileged opcode is told apart; the other reasons for SIGILL are reported as an
        // illegal instruction.
        r.code = info->si_code == ILL_PRVOPC ? 0xC0000096 : 0xC000001D;
        break;
    case SIGBUS:
        r.code = info->si_code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
        break;
    case SIGTRAP:
        r.code = 0x80000003;
        break;
    // Install registers no other signal. Code 0 has no row in kTexts, so Describe would print the
    // bare number.
    default:
        r.code = 0;
        break;
    }
    return r;
}

void AddRegisters(Text& t, const ucontext_t* context) {
#if defined(__x86_64__)
    const greg_t* g = context->uc_mcontext.gregs;
    const auto reg = [&](const char* name, int index) {
        t.Add(name).Hex(static_cast<std::uint64_t>(g[index]), 16);
    };
    t.Add("Context flags: ").Hex(static_cast<std::uint32_t>(context->uc_flags), 8).Add("\n");
    t.Add("Registers:\n");
    // The comma operators run the pieces from left to right, which keeps each register line in
    // order.
    t.Add("  "), reg("RAX=", REG_RAX), reg(" RBX=", REG_RBX), reg(" RCX=", REG_RCX),
        reg(" RDX=", REG_RDX), t.Add("\n");
    t.Add("  "), reg("RSI=", REG_RSI), reg(" RDI=", REG_RDI), reg(" RBP=", REG_RBP),
        reg(" RSP=", REG_RSP), t.Add("\n");
    t.Add("  "), reg("R8 =", REG_R8), reg(" R9 =", REG_R9), reg(" R10=", REG_R10),
        reg(" R11=", REG_R11), t.Add("\n");
    t.Add("  "), reg("R12=", REG_R12), reg(" R13=", REG_R13), reg(" R14=", REG_R14),
        reg(" R15=", REG_R15), t.Add("\n");
    // One register slot packs three selectors of 16 bits: CS lowest, then GS, then FS. A value of
    // 0x002B00000033 prints as CS=0033 GS=0000 FS=002B.
    const std::uint64_t segments = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    t.Add("  "), reg("RIP=", REG_RIP);
    t.Add(" EFLGS=").Hex(static_cast<std::uint64_t>(g[REG_EFL]), 8);
    t.Add(" CS=").Hex(segments & 0xFFFF, 4).Add(" GS=").Hex(segments >> 16 & 0xFFFF, 4);
    t.Add(" FS=").Hex(segments >> 32 & 0xFFFF, 4).Add("\n");
    t.Add("Floating point:\n");
    // The pointer may be null when no floating point state was saved; the fields below then print
    // as zero.
    const _libc_fpstate* fp = context->uc_mcontext.fpregs;
    // Selectors do not exist in 64-bit mode; they print as zero.
    t.Add("  ControlWord: ").Hex(fp ? fp->cwd : 0, 8).Add("\n");
    t.Add("  StatusWord: ").Hex(fp ? fp->swd : 0, 8).Add("\n");
    t.Add("  TagWord: ").Hex(fp ? fp->ftw : 0, 8).Add("\n");
    // Only the low 32 bits are kept, since Hex would otherwise print more than eight digits for a
    // 64-bit address.
    t.Add("  ErrorOffset: ").Hex(fp ? fp->rip & 0xFFFFFFFF : 0, 8).Add("\n");
    t.Add("  ErrorSelector: ").Hex(0, 8).Add("\n");
    t.Add("  DataOffset: ").Hex(fp ? fp->rdp & 0xFFFFFFFF : 0, 8).Add("\n");
    t.Add("  DataSelector: ").Hex(0, 8).Add("\n");
    t.Add("  MXCSR: ").Hex(fp ? fp->mxcsr : 0, 8).Add("\n");
#else
    (void)context;
    t.Add("Registers:\n  (not recorded on this processor)\n");
#endif
    // A program cannot read the debug registers on this system.
    t.Add("Debugging:\n  Dr0-Dr3: n/a\n  Dr6-Dr7: n/a\n");
}

// Follows the chain of frame pointers while it stays inside the main stack
// and climbs, so a wild pointer ends the walk instead of faulting again.
void AddStack(Text& t, std::uintptr_t frame) {
    if (frame == 0) return;
    t.Add("Stack dump:\n");
    // A line takes 38 characters, so 256 of them fill 9728 bytes of g_report at most.
    for (int i = 0; i < 256 && frame != 0; ++i) {
        // Both words of the frame must lie inside the stack and be aligned before they are read.
        if (frame % sizeof(void*) != 0 || frame < g_state.stackLow ||
            frame + 2 * sizeof(void*) > g_state.stackHigh)
            break;
        // By the frame pointer convention the first word is the caller's frame pointer and the
        // second the return address. The line is added before the next frame is checked, so the
        // last good frame still appears in the report.
        const auto* slots = reinterpret_cast<const std::uintptr_t*>(frame);
        const std::uintptr_t next = slots[0], ret = slots[1];
        if (ret != 0) t.Add("  ").Hex(ret, 16).Add(" (").Hex(next, 16).Add(")\n");
        if (next <= frame) break;
        frame = next;
    }
}

void ShowMessage(const char* text) {
    // An empty path means that no message box is wanted.
    if (g_state.program[0] == '\0') return;
    // The child becomes the message program through execv, while the faulting process waits for it
    // to end.
    const pid_t child = fork();
    if (child == 0) {
        char* const argv[] = {g_state.program, const_cast<char*>(kMessageArgument),
                              const_cast<char*>(text), nullptr};
        execv(g_state.program, argv);
        // Reached only when execv failed. _exit keeps the child from running the exit handlers and
        // flushing the stdio buffers it inherited from the parent.
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void Append(const char* text, std::size_t length) {
    // Opened for appending, so earlier reports stay in the file. If it cannot be opened, the
    // report is dropped, as the callers have no other place for it.
    const int fd = open(g_state.errorFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    WriteAll(fd, text, length);
    close(fd);
}

// Large enough for a full report with 256 stack lines.
char g_report[64 * 1024];
char g_message[1024];

void OnFault(int signal, siginfo_t* info, void* raw) {
    const auto* context = static_cast<const ucontext_t*>(raw);
    const Record record = FromSignal(signal, info, context);
    // The report still shows the flags as they were at the fault, because AddRegisters reads the
    // saved context and not the live state.
    if (IsFloatingPoint(record.code)) feclearexcept(FE_ALL_EXCEPT);
    MessageText(&record, g_message, sizeof g_message);
    // Returns only after the message program has ended, so the report below is written after the
    // player has seen the message.
    ShowMessage(g_message);

    Text t(g_report, sizeof g_report);
    AddHeading(t);
    t.Add("Exception code: ").Hex(record.code, 8).Add("\n");
    t.Add("Exception flags: ").Hex(record.flags, 8).Add("\n");
    t.Add("Exception address: ").Hex(record.address, 16).Add("\n");
    t.Add("Exception parameters: ").Dec(record.parameterCount).Add("\n");
    // The second bound keeps the index inside the Record's array of 15, whatever the count says.
    for (std::uint32_t i = 0; i < record.parameterCount && i < 15; ++i)
        t.Add("    ").Hex(record.parameters[i], 8).Add("\n");
    AddRegisters(t, context);
#if defined(__x86_64__)
    AddStack(t, static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RBP]));
#endif
    t.Add("-----\n");
    Append(t.Data(), t.Length());
    // Ends the process without running destructors or exit handlers, which could rely on the state
    // that just failed. The system keeps the low eight bits, so -3 shows as 253.
    _exit(kFaultExit);
}

// Cuts text that is too long and terminates it in any case; `size` must be at least 1, or size - 1
// would wrap around.
void Copy(char* out, std::size_t size, const std::string& text) {
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

} // namespace

std::size_t Describe(const Record& record, char* out, std::size_t size) {
    // 512 characters, the line feed and the terminator make 514.
    Text t(out, size < 514 ? size : 514);
    if (record.code == kAccessViolation) {
        // Missing parameters count as zero, so a Record without them reads as a read from address
        // 0. A write to address 0 by the instruction at 0x401000 gives "Access violation at
        // 00401000: writing to address 00000000".
        const std::uintptr_t kind = record.parameterCount > 0 ? record.parameters[0] : 0;
        const std::uintptr_t at = record.parameterCount > 1 ? record.parameters[1] : 0;
        t.Add("Access violation at ").Hex(record.address, 8).Add(": ");
        if (kind == 0)
            t.Add("reading from address ");
        else if (kind == 1)
            t.Add("writing to address ");
        else
            t.Add("accessing (").Dec(static_cast<std::int64_t>(kind)).Add(") address ");
        t.Hex(at, 8);
    } else {
        const char* text = nullptr;
        for (const Row& row : kTexts)
            if (row.code == record.code) text = row.text;
        if (text)
            t.Add(text).Add(" at ").Hex(record.address, 8);
        else
            t.Add("Exception code ").Hex(record.code, 8).Add(" at ").Hex(record.address, 8);
    }
    t.Add("\n");
    return t.Length();
}

std::size_t MessageText(const Record* record, char* out, std::size_t size) {
    Text t(out, size < 1024 ? size : 1024);
    if (record) {
        char description[514];
        Describe(*record, description, sizeof description);
        t.Add("The following error has occurred in ").Add(kProduct).Add(":\n\t");
        // The description already ends in a line feed, so kClosing follows directly; the other
        // branch has to add its own.
        t.Add(description).Add(kClosing);
    } else {
        t.Add("An unidentified error has occurred in ").Add(kProduct).Add(".\n\n").Add(kClosing);
    }
    return t.Length();
}

std::string ErrorFileIn(const std::string& documentsFolder, const std::string& dataFolder) {
    struct stat info {};
    if (!documentsFolder.empty() && stat(documentsFolder.c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode))
        return documentsFolder + "/" + kFileName;
    // A fresh account may have no documents folder. The working folder
    // would scatter reports wherever the program was started (and may be
    // anybody's): the report goes to the player data folder, made now, as
    // the faulting program cannot make it.
    if (dataFolder.empty()) return kFileName;
    // Whether this worked is judged by the check below. That check uses lstat, so a link in the
    // folder's place is seen as a link and refused, not followed.
    vlmEnsureFolder(dataFolder);
    // Only a folder of the user's own that nobody else can write to: in
    // another's, the report could be led anywhere through a link.
    if (lstat(dataFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return kFileName;
    return dataFolder + "/" + kFileName;
}

const std::string& ErrorFile() {
    return g_errorFile;
}

// The state is filled before the handlers are registered, so a fault never meets half-prepared
// paths or bounds.
void Install(const Settings& settings) {
    g_errorFile = settings.errorFile.empty() ? std::string(kFileName) : settings.errorFile;
    Copy(g_state.errorFile, sizeof g_state.errorFile, g_errorFile);
    Copy(g_state.program, sizeof g_state.program, settings.messageProgram);
    // Looked up here because localtime_r may load time zone data, which a signal handler must not
    // do.
    const time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local)) g_state.utcOffset = local.tm_gmtoff;

    pthread_attr_t attributes;
    // Asks for the stack of the calling thread, and its bounds are the ones that the overflow test
    // and the stack walk use.
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
            g_state.stackLow = reinterpret_cast<std::uintptr_t>(low);
            g_state.stackHigh = g_state.stackLow + size;
        }
        pthread_attr_destroy(&attributes);
    }

    stack_t alternate{};
    alternate.ss_sp = g_altStack;
    alternate.ss_size = sizeof g_altStack;
    // An alternate stack belongs to the thread that sets it, here the one that calls Install.
    sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnFault;
    // A fault inside the handler is not handled again: the default action
    // ends the program.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    // Adds no further signals to those blocked while the handler runs.
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGTRAP})
        sigaction(signal, &action, nullptr);
}

void ReportUnidentified() {
    // Before Install this still works, with the default file name and the date in UTC.
    Text t(g_report, sizeof g_report);
    AddHeading(t);
    t.Add("Unidentified exception.\n-----\n");
    Append(t.Data(), t.Length());
}

} // namespace vlmFault
