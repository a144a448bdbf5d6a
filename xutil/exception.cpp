/*
 * Carries exceptions with the trail of source positions they passed, turns that trail into a
 * report, and writes a line when a fatal signal strikes. Each AddLocation call appends to the
 * trail, so its first entry is the throw site; ComposeReport walks it backwards and Report sends
 * the text to a log category or standard output. The structured codes serve two users:
 * StructuredException takes its text from Describe, and the signal handler maps a signal to a code
 * and asks Describe for the same text. The handler works apart from the exceptions and throws
 * nothing.
 */
#include "xutil/exception.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <unistd.h>

#include <log4cpp/Category.hh>

#include "xutil/logging.h"

namespace wq {

BaseException::BaseException(const char* name) : m_name(name) {}

BaseException::~BaseException() = default;

const char* BaseException::what() const noexcept
{
    return m_name.c_str();
}

std::vector<BaseException::Location> BaseException::GetLocations() const
{
    return m_locations;
}

void BaseException::AddLocation(const char* file, int32_t line)
{
    // A null file is stored as an empty string, because building a std::string from a null pointer
    // is undefined.
    m_locations.emplace_back(file ? file : "", line);
}

size_t BaseException::ComposeReport(const char* file, int32_t line, char* buf, size_t size) const
{
    // With no room even for the terminator nothing may be written. The later size - 1 also relies
    // on size being at least 1.
    if (size == 0)
        return 0;
    std::memset(buf, 0, size);
    size_t used = 0;
    // Each piece goes into the space that is left; a piece that does not fit is cut and the
    // report ends there, always terminated.
    auto append = [&](const char* format, auto... args) {
        if (used + 1 >= size)
            return false;
        const int n = std::snprintf(buf + used, size - used, format, args...);
        if (n < 0)
            return false;
        // snprintf returns the length the whole piece needs, without its terminator, so a result
        // equal to the space left was cut too. With size 16 and the kind InitialException the
        // first piece needs 28, so 15 characters are kept and the report ends.
        if (static_cast<size_t>(n) >= size - used) {
            used = size - 1;
            return false;
        }
        used += static_cast<size_t>(n);
        return true;
    };
    if (!append("Exception: %s\n", m_name.c_str()))
        return used;
    if (!append("    caught by [%s:%d]\n", file ? file : "", line))
        return used;
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty trail skips the loop. A trail of a.cpp:10 then b.cpp:20 prints "passed by
    // [b.cpp:20]" and then "threw by [a.cpp:10]".
    for (size_t i = m_locations.size(); i-- > 0;) {
        const auto& [f, l] = m_locations[i];
        if (!append(i == 0 ? "    threw by [%s:%d]\n" : "    passed by [%s:%d]\n", f.c_str(), l))
            break;
    }
    return used;
}

void BaseException::Report(const char* file, int32_t line, log4cpp::Category* category) const
{
    char buf[kReportBufferSize];
    ComposeReport(file, line, buf, sizeof buf);
    if (category != nullptr) {
        LogLine logLine(*category);
        // The text is passed as an argument, not as the format, so a percent sign in a file name
        // is not read as a conversion.
        logLine.Format("%s", buf);
        logLine.Emit(400, 0xFFFF0002, __FILE__, __LINE__);
    } else {
        std::printf("%s", buf);
    }
}

// The name is the class name turned into text, so renaming a class changes what its reports print.
// Defining the destructor here, outside the class, also gives the class's vtable and type
// information one home in this library.
#define WQ_DEFINE_EXCEPTION(Kind)                                                                  \
    Kind::Kind() : BaseException(#Kind) {}                                                         \
    Kind::~Kind() = default;

WQ_DEFINE_EXCEPTION(UnknownException)
WQ_DEFINE_EXCEPTION(InvalidArgumentException)
WQ_DEFINE_EXCEPTION(InitialException)
WQ_DEFINE_EXCEPTION(CallingSequenceException)
WQ_DEFINE_EXCEPTION(SystemCallException)
WQ_DEFINE_EXCEPTION(XMLComposeException)

namespace {

struct CodeName {
    uint32_t code;
    const char* description;
};

constexpr CodeName kStructuredCodes[] = {
    {0x80000002, "StructuredException (EXCEPTION_DATATYPE_MISALIGNMENT)"},
    {0x80000003, "StructuredException (EXCEPTION_BREAKPOINT)"},
    {0x80000004, "StructuredException (EXCEPTION_SINGLE_STEP)"},
    {0xC0000005, "StructuredException (EXCEPTION_ACCESS_VIOLATION)"},
    {0xC0000006, "StructuredException (EXCEPTION_IN_PAGE_ERROR)"},
    {0xC000001D, "StructuredException (EXCEPTION_ILLEGAL_INSTRUCTION)"},
    {0xC0000025, "StructuredException (EXCEPTION_NONCONTINUABLE_EXCEPTION)"},
    {0xC0000026, "StructuredException (EXCEPTION_INVALID_DISPOSITION)"},
    {0xC000008C, "StructuredException (EXCEPTION_ARRAY_BOUNDS_EXCEEDED)"},
    {0xC000008D, "StructuredException (EXCEPTION_FLT_DENORMAL_OPERAND)"},
    {0xC000008E, "StructuredException (EXCEPTION_FLT_DIVIDE_BY_ZERO)"},
    {0xC000008F, "StructuredException (EXCEPTION_FLT_INEXACT_RESULT)"},
    {0xC0000090, "StructuredException (EXCEPTION_FLT_INVALID_OPERATION)"},
    {0xC0000091, "StructuredException (EXCEPTION_FLT_OVERFLOW)"},
    {0xC0000092, "StructuredException (EXCEPTION_FLT_STACK_CHECK)"},
    {0xC0000093, "StructuredException (EXCEPTION_FLT_UNDERFLOW)"},
    {0xC0000094, "StructuredException (EXCEPTION_INT_DIVIDE_BY_ZERO)"},
    {0xC0000095, "StructuredException (EXCEPTION_INT_OVERFLOW)"},
    {0xC0000096, "StructuredException (EXCEPTION_PRIV_INSTRUCTION)"},
    {0xC00000FD, "StructuredException (EXCEPTION_STACK_OVERFLOW)"},
};

} // namespace

// Returns string literals only, so the pointer stays valid for the whole process and the signal
// handler can call this without allocating.
const char* StructuredException::Describe(uint32_t code)
{
    for (const auto& entry : kStructuredCodes) {
        if (entry.code == code)
            return entry.description;
    }
    return "StructuredException (UNKNOWN)";
}

// The base receives the bare kind, which Name() and the composed report show. The text with the
// code's name is kept apart and comes from what().
StructuredException::StructuredException(uint32_t code)
    : BaseException("StructuredException"), m_description(Describe(code))
{
}

StructuredException::~StructuredException() = default;

const char* StructuredException::what() const noexcept
{
    return m_description.c_str();
}

void StructuredExceptionTranslator(uint32_t code, void* /*exceptionPointers*/)
{
    StructuredException e(code);
    e.AddLocation(__FILE__, __LINE__);
    throw e;
}

namespace {

// Picks the nearest structured code from the signal and its si_code: SIGFPE with FPE_INTDIV gives
// 0xC0000094, which Describe shows as EXCEPTION_INT_DIVIDE_BY_ZERO. A signal not listed gives 0,
// which is not in the table and so reads UNKNOWN.
uint32_t StructuredCodeForSignal(int sig, int siCode)
{
    switch (sig) {
    case SIGSEGV: return 0xC0000005;
    case SIGBUS: return siCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL: return siCode == ILL_PRVOPC ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (siCode) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        default: return 0xC0000090;
        }
    default: return 0;
    }
}

void WriteAll(const char* text, size_t n)
{
    // write may take only part of the text, so the loop goes on from where it stopped. An error or
    // a zero result gives up at once.
    while (n > 0) {
        const ssize_t w = ::write(STDERR_FILENO, text, n);
        if (w <= 0)
            return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

void FatalSignalHandler(int sig, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    char line[256];
    // snprintf is not formally async-signal-safe but does not allocate for these conversions;
    // the process is about to end either way.
    const int n = std::snprintf(line, sizeof line, "fatal signal %d (%s) at address %p on thread 0x%08x\n", sig,
                                StructuredException::Describe(StructuredCodeForSignal(sig, info->si_code)),
                                info->si_addr, CurrentThreadId());
    // A cut line reports its full length, so the count is limited to the 255 characters the buffer
    // really holds.
    if (n > 0)
        WriteAll(line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
    // The signal stays blocked while its handler runs, so the raised one waits until the handler
    // returns and then meets the default action.
    signal(sig, SIG_DFL);
    errno = savedErrno;
    raise(sig);
}

} // namespace

void InstallFatalSignalLogger()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = FatalSignalHandler;
        // SA_SIGINFO supplies the si_code and address the handler prints. SA_RESETHAND restores
        // the default action on entry, so a second signal of the same number does not enter the
        // handler again.
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE})
            sigaction(sig, &action, nullptr);
    });
}

} // namespace wq
