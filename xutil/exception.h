#pragma once

#include "xutil/xutil_api.h"
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

/**
 * Root of the system's exception family. Besides its kind (the class name) an exception carries
 * the trail of source positions it passed: the throw site first, then every site that passed it
 * on. Handlers print or log the whole trail with Report().
 *
 * Idioms: throw with WQ_THROW(Kind); pass on with WQ_RETHROW(e); convert a std::exception that
 * must not leave a function into an UnknownException; a final handler calls Report().
 */
class WQ_XUTIL_API BaseException : public std::exception {
public:
    using Location = std::pair<std::string, int32_t>;

    BaseException(const BaseException&) = default;
    BaseException& operator=(const BaseException&) = default;
    ~BaseException() override;

    const char* what() const noexcept override;
    virtual std::vector<Location> GetLocations() const;
    /** Composes "Exception: ...", "caught by", then "passed by"/"threw by" lines, newest first;
     *  logs it at priority 400 with code 0xFFFF0002 to the category, or prints it on standard
     *  output when the category is null. */
    virtual void Report(const char* file, int32_t line, log4cpp::Category* category) const;
    virtual void AddLocation(const char* file, int32_t line);

    const std::string& Name() const { return m_name; }

    static constexpr size_t kReportBufferSize = 2048;

    /** Composes the report text into buf (at most size bytes, always terminated; a trail that
     *  does not fit is cut). Returns the length written. */
    size_t ComposeReport(const char* file, int32_t line, char* buf, size_t size) const;

protected:
    explicit BaseException(const char* name);

private:
    std::string m_name;
    std::vector<Location> m_locations;
};

// Exception types are visible from whichever library declares them, so that one thrown in a
// library is caught by its type in another.
#define WQ_DECLARE_EXCEPTION(Kind)                                                                 \
    class __attribute__((visibility("default"))) Kind : public BaseException {                     \
    public:                                                                                        \
        Kind();                                                                                    \
        Kind(const Kind&) = default;                                                               \
        Kind& operator=(const Kind&) = default;                                                    \
        ~Kind() override;                                                                          \
    };

WQ_DECLARE_EXCEPTION(UnknownException)
WQ_DECLARE_EXCEPTION(InvalidArgumentException)
WQ_DECLARE_EXCEPTION(InitialException)
WQ_DECLARE_EXCEPTION(CallingSequenceException)
WQ_DECLARE_EXCEPTION(SystemCallException)
WQ_DECLARE_EXCEPTION(XMLComposeException)

/**
 * A hardware fault named by its Windows structured-exception code. Kept for the code's text
 * table; on this platform fatal signals are not turned into exceptions (see
 * InstallFatalSignalLogger).
 */
class WQ_XUTIL_API StructuredException : public BaseException {
public:
    explicit StructuredException(uint32_t code);
    StructuredException(const StructuredException&) = default;
    StructuredException& operator=(const StructuredException&) = default;
    ~StructuredException() override;

    const char* what() const noexcept override;

    /** "StructuredException (EXCEPTION_...)" or "StructuredException (UNKNOWN)". */
    static const char* Describe(uint32_t code);

private:
    std::string m_description;
};

/** Throws a StructuredException for the code, with this module's position. Never returns. */
[[noreturn]] WQ_XUTIL_API void StructuredExceptionTranslator(uint32_t code, void* exceptionPointers);
[[noreturn]] inline void TranslateStructuredException(uint32_t code, void* exceptionPointers)
{
    StructuredExceptionTranslator(code, exceptionPointers);
}

/**
 * Installs, once per process, handlers for the fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE)
 * that write one line to standard error naming the signal, the matching structured-exception
 * text, the faulting address and the thread; then the default action ends the process. Only
 * standard error is written: nothing else is safe inside a signal handler.
 */
WQ_XUTIL_API void InstallFatalSignalLogger();

} // namespace wq

/** Throws a new exception of the kind with this position as its first location. */
#define WQ_THROW(Kind)                                                                             \
    do {                                                                                           \
        Kind wq_exception_;                                                                        \
        wq_exception_.AddLocation(__FILE__, __LINE__);                                             \
        throw wq_exception_;                                                                       \
    } while (0)

/** Passes a caught family member on with this position added to its trail. */
#define WQ_RETHROW(e)                                                                              \
    do {                                                                                           \
        (e).AddLocation(__FILE__, __LINE__);                                                       \
        throw;                                                                                     \
    } while (0)
