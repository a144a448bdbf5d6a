#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <exception>
#include <string>

namespace wq::graphics {

/**
 * Every engine error. The number is fixed per subclass, the source names the qualified
 * operation, file and line are the throw site's. Constructing one logs its full description at
 * error level, so the error reaches the log even when the host swallows it.
 */
class WQGRAPHICS_API Exception : public std::exception {
public:
    Exception(int number, const std::string& description, const std::string& source);
    Exception(int number, const std::string& description, const std::string& source,
              const std::string& typeName, const std::string& file, long line);
    Exception(const Exception& other);
    void operator=(const Exception& other);
    ~Exception() override;

    const char* what() const noexcept override;
    virtual const std::string& getFullDescription() const;
    virtual int getNumber() const;
    virtual const std::string& getSource() const;
    virtual const std::string& getFile() const;
    virtual long getLine() const;
    virtual const std::string& getDescription() const;
    const std::string& getTypeName() const { return m_typeName; }

protected:
    int m_number;
    long m_line;
    std::string m_typeName;
    std::string m_source;
    std::string m_file;
    std::string m_description;
    mutable std::string m_fullDescription;
};

#define WQG_DECLARE_EXCEPTION(Name)                                                            \
    class WQGRAPHICS_API Name : public Exception {                                             \
    public:                                                                                    \
        Name(int number, const std::string& description, const std::string& source,            \
             const std::string& file, long line)                                               \
            : Exception(number, description, source, #Name, file, line) {}                     \
        Name(const Name& other) = default;                                                     \
        Name& operator=(const Name& other) { Exception::operator=(other); return *this; }      \
    };

WQG_DECLARE_EXCEPTION(UnimplementedException)
WQG_DECLARE_EXCEPTION(InvalidParametersException)
WQG_DECLARE_EXCEPTION(InvalidCallException)
WQG_DECLARE_EXCEPTION(DuplicateItemException)
WQG_DECLARE_EXCEPTION(ItemNotFindException)
WQG_DECLARE_EXCEPTION(InternalErrorException)
WQG_DECLARE_EXCEPTION(RenderingAPIException)
WQG_DECLARE_EXCEPTION(RuntimeAssertionException)

#undef WQG_DECLARE_EXCEPTION

/** The code every throw site passes with each class. */
enum ExceptionCode {
    ERR_UNIMPLEMENTED = 0,
    ERR_INVALID_PARAMETERS = 1,
    ERR_INVALID_CALL = 2,
    ERR_DUPLICATE_ITEM = 3,
    ERR_ITEM_NOT_FOUND = 4,
    ERR_INTERNAL_ERROR = 5,
    ERR_RENDERING_API = 6,
};

} // namespace wq::graphics
