#include "TarselKernel/util/TarselUtility.h"

#include <sys/statvfs.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "TarselCommon/language/CMultiLanguage2.h"

namespace fs = std::filesystem;

namespace wq {

namespace {

fs::path PathOf(const CString& text)
{
    return fs::path(text.ToUtf8());
}

CString FromPath(const fs::path& path)
{
    return CString(afx::FromUtf8(path.string()));
}

} // namespace

CString TarselUtility::GetPelionExeFolder()
{
    return CString(CMultiLanguage2::GetPelionExeFolder());
}

CString TarselUtility::GetPelionTreeIconPath() { return GetPelionExeFolder() + u"../resource/images/icons/"; }
CString TarselUtility::GetIconPath() { return GetPelionExeFolder() + u"../images/icons/treeicons.bmp"; }
CString TarselUtility::GetPelionXmlPath() { return GetPelionExeFolder() + u"../config/pelion.xml"; }
CString TarselUtility::GetLanguageXmlPath() { return GetPelionExeFolder() + u"../config/language.xml"; }
CString TarselUtility::GetXmlXmlPath() { return GetPelionExeFolder() + u"../config/maps.xml"; }
CString TarselUtility::GetML2Path() { return GetPelionExeFolder() + u"../config/pelion.ml2"; }
CString TarselUtility::GetEmbededKestrelFile() { return GetPelionExeFolder() + u"LumoPlayer.zip"; }

unsigned long long TarselUtility::GetFreeDiskSpace(const WCHAR* path)
{
    if (!path)
        return 0;
    struct statvfs info {};
    if (::statvfs(CString(path).ToUtf8().c_str(), &info) != 0)
        return 0;
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

// Symbolic links are not followed, so a link back up the tree cannot make the walk endless.
unsigned long long TarselUtility::GetDirSize(CString folder)
{
    std::error_code error;
    fs::recursive_directory_iterator it(PathOf(folder), fs::directory_options::skip_permission_denied, error);
    unsigned long long total = 0;
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code e;
        if (it->is_regular_file(e) && !it->is_symlink(e))
            total += GetFileSize(FromPath(it->path()));
    }
    return total;
}

unsigned long long TarselUtility::GetFileSize(CString path)
{
    std::ifstream in(PathOf(path), std::ios::binary);
    std::error_code error;
    if (!in || !fs::is_regular_file(PathOf(path), error))
        return 0;
    const auto size = fs::file_size(PathOf(path), error);
    return error ? 0 : static_cast<unsigned long long>(size);
}

CString TarselUtility::GetFullPathNameW(CString path)
{
    if (path.Find(u"/.") < 0)
        return CString();
    std::error_code error;
    const fs::path full = fs::absolute(PathOf(path), error);
    if (error)
        return CString();
    return FromPath(full.lexically_normal());
}

bool TarselUtility::ReadFile(const WCHAR* path, char* buffer, int length, uint32_t& read)
{
    if (!path || !buffer || length < 0)
        return false;
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in)
        return false;
    std::memset(buffer, 0, static_cast<size_t>(length));
    in.read(buffer, length);
    read = static_cast<uint32_t>(in.gcount());
    return true;
}

CString TarselUtility::GetFileCString(const WCHAR* path)
{
    if (!path)
        return CString();
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in)
        return CString();
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A byte-order mark stays in the text as U+FEFF, as the readers of these files expect.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return CString(u"\uFEFF" + afx::FromUtf8(std::string_view(bytes).substr(3)));
    return CString(afx::FromUtf8(bytes));
}

} // namespace wq
