/*
 * Reads and writes a program's settings as registry values, and keeps a recent-file list on top of
 * them. Each profile call builds its key path from the base made in the constructor, opens or
 * creates that key, does one read or write and closes the key again, so no handle outlives a call.
 * The file list works in memory only: ReadList fills it from a profile, Add and Remove change it,
 * and the changes reach the registry when WriteList is called.
 */
#include "platform/mfc/AppProfile.h"

#include "platform/registry/Registry.h"

#include <algorithm>

namespace {

std::string Utf8(const WCHAR* text)
{
    return text ? CString(text).ToUtf8() : std::string();
}

/** Closes a key handle when it goes. */
struct Key {
    // Stays null when the open fails, so the destructor closes only a key that was opened.
    HKEY handle = nullptr;
    ~Key()
    {
        if (handle)
            RegCloseKey(handle);
    }
};

} // namespace

CAppProfile::CAppProfile(const WCHAR* registryKey, const WCHAR* appName)
    : m_base("Software\\" + Utf8(registryKey) + "\\" + Utf8(appName))
{
}

std::string CAppProfile::SectionKey(const WCHAR* section) const
{
    return m_base + "\\" + Utf8(section);
}

CString CAppProfile::GetProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* defaultValue) const
{
    const CString fallback(defaultValue ? defaultValue : u"");
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return fallback;
    const std::string name = Utf8(entry);
    DWORD type = 0;
    DWORD size = 0;
    // The first query fetches only type and size, so a value of another type or over the limit is
    // turned down before a buffer is allocated.
    if (RegQueryValueExA(key.handle, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > kMaxValueBytes)
        return fallback;
    std::string value(size, '\0');
    if (RegQueryValueExA(key.handle, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
        return fallback;
    // The value may have changed between the two queries, so the size reported by the second one
    // counts. The stored size includes the terminator: "abc" is read as 4 bytes and cut to 3 at
    // the first null.
    value.resize(std::min<size_t>(size, value.size()));
    if (const size_t end = value.find('\0'); end != std::string::npos)
        value.resize(end);
    return CString(wq::afx::FromUtf8(value).c_str());
}

BOOL CAppProfile::WriteProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* value)
{
    Key key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
            KEY_WRITE, nullptr, &key.handle, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const std::string name = Utf8(entry);
    if (!value) {
        const LONG removed = RegDeleteValueA(key.handle, name.c_str());
        // An entry that was already absent counts as removed.
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }
    const std::string text = Utf8(value);
    // The extra byte stores the terminating null with the text.
    return RegSetValueExA(key.handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
               static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

UINT CAppProfile::GetProfileInt(const WCHAR* section, const WCHAR* entry, int defaultValue) const
{
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return static_cast<UINT>(defaultValue);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key.handle, Utf8(entry).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(defaultValue);
    // A negative number comes back as its unsigned bit pattern: -1 written by WriteProfileInt
    // reads as 0xFFFFFFFF, and a cast to int restores it.
    return value;
}

BOOL CAppProfile::WriteProfileInt(const WCHAR* section, const WCHAR* entry, int value)
{
    Key key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
            KEY_WRITE, nullptr, &key.handle, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const DWORD stored = static_cast<DWORD>(value);
    return RegSetValueExA(key.handle, Utf8(entry).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
               sizeof stored) == ERROR_SUCCESS;
}

CRecentFileList::CRecentFileList(UINT start, const WCHAR* section, const WCHAR* entryFormat, int size)
    : m_nStart(start), m_section(section ? section : u""), m_entryFormat(entryFormat ? entryFormat : u"File%d"),
      m_size(std::clamp(size, 1, 16))
{
}

CString CRecentFileList::operator[](int index) const
{
    return index >= 0 && index < GetCount() ? m_files[static_cast<size_t>(index)] : CString();
}

void CRecentFileList::Add(const WCHAR* path)
{
    if (!path || !*path)
        return;
    const CString file(path);
    // Taking out the old place first keeps a file listed once. With a size of 3 and the list A, B,
    // C, adding B gives B, A, C; adding D then gives D, B, A and drops C.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), file), m_files.end());
    m_files.insert(m_files.begin(), file);
    if (GetCount() > m_size)
        m_files.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_files.erase(m_files.begin() + index);
}

CString CRecentFileList::EntryName(int index) const
{
    CString name;
    // Entry names count from 1: index 0 with "File%d" gives "File1".
    name.Format(m_entryFormat.GetString(), index + 1);
    return name;
}

void CRecentFileList::ReadList(const CAppProfile& profile)
{
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        const CString file = profile.GetProfileString(m_section.GetString(), EntryName(i).GetString());
        // Gaps and repeats are skipped, so the list closes up: File1 = A, File2 missing, File3 =
        // A, File4 = B loads as A, B.
        if (!file.IsEmpty() && std::find(m_files.begin(), m_files.end(), file) == m_files.end())
            m_files.push_back(file);
    }
}

void CRecentFileList::WriteList(CAppProfile& profile) const
{
    // Runs over all m_size entries, not just the files held: the null passed for the rest deletes
    // what a longer list left behind.
    for (int i = 0; i < m_size; ++i)
        profile.WriteProfileString(m_section.GetString(), EntryName(i).GetString(),
            i < GetCount() ? m_files[static_cast<size_t>(i)].GetString() : nullptr);
}
