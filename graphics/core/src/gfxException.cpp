#include "graphics/core/include/gfxException.h"

#include "graphics/core/include/gfxLogManager.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxException.cpp";
}

Exception::Exception(int number, const std::string& description, const std::string& source)
    : m_number(number), m_line(0), m_source(source), m_description(description)
{
    LogManager::instance()->logMessage(LPL_ERROR, getFullDescription(), kSourceFile, 30);
}

Exception::Exception(int number, const std::string& description, const std::string& source,
                     const std::string& typeName, const std::string& file, long line)
    : m_number(number), m_line(line), m_typeName(typeName), m_source(source), m_file(file),
      m_description(description)
{
    LogManager::instance()->logMessage(LPL_ERROR, getFullDescription(), m_file,
                                       static_cast<int>(m_line));
}

// A copy starts without a type name and builds its full description anew.
Exception::Exception(const Exception& other)
    : std::exception(other), m_number(other.m_number), m_line(other.m_line),
      m_source(other.m_source), m_file(other.m_file), m_description(other.m_description)
{
}

// Keeps a full description that this object already built.
void Exception::operator=(const Exception& other)
{
    m_description = other.m_description;
    m_number = other.m_number;
    m_source = other.m_source;
    m_file = other.m_file;
    m_line = other.m_line;
    m_typeName = other.m_typeName;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return getFullDescription().c_str();
}

const std::string& Exception::getFullDescription() const
{
    if (m_fullDescription.empty()) {
        m_fullDescription = "WqGraphics Exception: " + m_typeName + "(Exception Code:" +
                            std::to_string(m_number) + ")   " + m_description + "   threw by " +
                            m_source + "()";
    }
    return m_fullDescription;
}

int Exception::getNumber() const { return m_number; }
const std::string& Exception::getSource() const { return m_source; }
const std::string& Exception::getFile() const { return m_file; }
long Exception::getLine() const { return m_line; }
const std::string& Exception::getDescription() const { return m_description; }

} // namespace wq::graphics
