#pragma once

// Small classes of the kernel library's interface: a language table read from an XML file and a
// writer of texts as UTF-8 files. (The preset record, PresetPointTag, is one of the kernel tags.)

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/elements/KernelTags.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"

namespace wq {

/** Text name to translated text, read from the attributes of the first "wq:language" element
 *  of a language file. One process-wide instance; fill it on one thread before reading. */
class TARSELKERNEL_API CMultiLanguageMap : public CMapStringToString {
public:
    static CMultiLanguageMap* GetInstance();

    /** Adds the attributes of the file's first "wq:language" element; the multi-language flag
     *  becomes whether "Support" is "Y" (any case). A file that cannot be read or parsed adds
     *  nothing and leaves the flag false. */
    void InitialLanguageSupport(const WCHAR* path);
    CString GetString(const WCHAR* name);
    /** The stored text when it exists and is not empty, else the fallback. */
    CString GetString(const WCHAR* name, const WCHAR* fallback);
    int HaveString(const WCHAR* name);
    bool IsSupportMultiLanguage() const { return m_supportMultiLanguage; }

    CMultiLanguageMap() = default;

private:
    bool m_supportMultiLanguage = false;
};

class TARSELKERNEL_API CBKSerializer {
public:
    virtual ~CBKSerializer();
    /** Replaces the file by the UTF-8 byte-order mark, the text in UTF-8 and a zero byte.
     *  Throws SystemCallException when the file cannot be written. */
    static bool Serialize(const CString& path, CString& text);

private:
    CBKSerializer() = default;
};

} // namespace wq
