/*
 * Holds a process-wide table of translated texts filled from an XML file, and a writer that
 * replaces a text file in one step. Table lookups report a missing text as an empty string; the
 * writer reports failure by throwing.
 */
#include "TarselKernel/util/KernelSpareClasses.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/util/TarselUtility.h"
#include "xutil/exception.h"

namespace wq {

CMultiLanguageMap* CMultiLanguageMap::GetInstance()
{
    static CMultiLanguageMap instance;
    return &instance;
}

void CMultiLanguageMap::InitialLanguageSupport(const WCHAR* path)
{
    const CString text = TarselUtility::GetFileCString(path);
    CXMLParser parser;
    if (!text.IsEmpty() && parser.LoadXML(text))
        TarselUtility::FillMapStringToStringByXmlNodeAtttibute(*this, parser, u"wq:language");
    m_supportMultiLanguage = (*this)[u"Support"].CompareNoCase(u"Y") == 0;
}

CString CMultiLanguageMap::GetString(const WCHAR* name)
{
    // Stays empty for a null or unknown name, so callers cannot tell a missing text from an empty
    // one; HaveString gives 0 for both.
    CString value;
    if (name)
        Lookup(name, value);
    return value;
}

CString CMultiLanguageMap::GetString(const WCHAR* name, const WCHAR* fallback)
{
    const CString value = GetString(name);
    return value.IsEmpty() ? CString(fallback ? fallback : u"") : value;
}

int CMultiLanguageMap::HaveString(const WCHAR* name)
{
    return GetString(name).IsEmpty() ? 0 : 1;
}

CBKSerializer::~CBKSerializer() = default;

// Written to a temporary file beside the target and renamed over it, so that a failed write
// never leaves a cut file in place of the old one.
bool CBKSerializer::Serialize(const CString& path, CString& text)
{
    const std::filesystem::path target(path.ToUtf8());
    std::filesystem::path temporary = target;
    // Appended, not swapped for the extension: "a.xml" becomes "a.xml.tmp".
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string utf8 = text.ToUtf8();
        out.write("\xEF\xBB\xBF", 3);
        out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
        out.put('\0');
        // Closed before the check because buffered bytes may reach the disk only now, and a full
        // disk would show only then.
        out.close();
        if (!out) {
            // Taking the error code keeps a failed removal from throwing in place of the
            // SystemCallException.
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            WQ_THROW(SystemCallException);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        WQ_THROW(SystemCallException);
    }
    return true;
}

} // namespace wq
