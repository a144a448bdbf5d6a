#pragma once

// A program's own settings, as the application's profile calls keep them: texts and numbers by
// section and entry under HKEY_CURRENT_USER\Software\<registry key>\<program>\<section> in the
// registry layer's user hive; and the recent-file list the File menu shows, kept in a section of
// such a profile. Nothing needs to exist: a missing value reads as its default.
// Thread: any, one object at a time (the registry layer serialises the hive).

#include "platform/afx/CString.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <string>
#include <vector>

class WQ_MFC_API CAppProfile {
public:
    /** The profile of `appName` under `registryKey` (the key a program names at start). */
    CAppProfile(const WCHAR* registryKey, const WCHAR* appName);

    /** The entry's text; `defaultValue` (or empty) when it is missing or not a text. */
    CString GetProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* defaultValue = nullptr) const;
    /** Sets the entry; a null `value` removes the entry. FALSE when the hive cannot be written. */
    BOOL WriteProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* value);
    /** The entry's number; `defaultValue` when it is missing. */
    UINT GetProfileInt(const WCHAR* section, const WCHAR* entry, int defaultValue) const;
    BOOL WriteProfileInt(const WCHAR* section, const WCHAR* entry, int value);

    /** The section's key below HKEY_CURRENT_USER (UTF-8, backslashes between the parts). */
    std::string SectionKey(const WCHAR* section) const;

    /** Texts longer than this are not read (the default is given instead). */
    static constexpr DWORD kMaxValueBytes = 65536;

private:
    std::string m_base;
};

/** The recent-file list: the newest file first, at most `size` files, a file only once. */
class WQ_MFC_API CRecentFileList {
public:
    /** `start` is the command of the first entry (ID_FILE_MRU_FILE1); entries are kept in
     *  `section` under the names `entryFormat` gives for 1, 2, ... ("File%d"); `size` is 1 to 16. */
    CRecentFileList(UINT start, const WCHAR* section, const WCHAR* entryFormat, int size);

    /** The most files the list keeps. */
    int GetSize() const { return m_size; }
    /** How many files it holds now. */
    int GetCount() const { return static_cast<int>(m_files.size()); }
    /** File `index` (0 the newest); empty beyond the files held. */
    CString operator[](int index) const;
    /** Puts `path` first (moving it up when it is listed); the oldest drops off a full list. */
    void Add(const WCHAR* path);
    void Remove(int index);
    void ReadList(const CAppProfile& profile);
    /** Writes the files and removes the entries of files no longer held. */
    void WriteList(CAppProfile& profile) const;

    const UINT m_nStart;

private:
    CString EntryName(int index) const;
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_files;
};
