/*
 * Passes the elements' lookups to one process-wide pointer that Install sets; the pointer is read
 * anew on each lookup, so a later Install takes effect at once and no answer is cached here.
 */
#include "TarselKernel/elements/ElementDirectory.h"

namespace wq {

namespace {
// The installed object has to stay alive until another Install call replaces it, because lookups
// dereference this pointer directly.
IElementDirectory* g_directory = nullptr;
}

IElementDirectory::~IElementDirectory() = default;

void ElementDirectory::Install(IElementDirectory* directory)
{
    g_directory = directory;
}

IElementDirectory* ElementDirectory::Installed()
{
    return g_directory;
}

CElementBase* ElementDirectory::GetElementBase(GUID guid)
{
    return g_directory != nullptr ? g_directory->GetElementBase(guid) : nullptr;
}

CString ElementDirectory::GetChannelName(const CString& recorderAddress, const CString& channelId)
{
    return g_directory != nullptr ? g_directory->GetChannelName(recorderAddress, channelId) : channelId;
}

CString ElementDirectory::GetChannelDIName(const CString& recorderAddress, const CString& channelId,
                                           const CString& point)
{
    // The fallback is the channel id, not `point`: without a directory, input 3 of channel 1:0 is
    // named 1:0.
    return g_directory != nullptr ? g_directory->GetChannelDIName(recorderAddress, channelId, point) : channelId;
}

CString ElementDirectory::GetUserName(const CString& recorderAddress, const CString& accountId)
{
    return g_directory != nullptr ? g_directory->GetUserNameW(recorderAddress, accountId) : CString();
}

bool ElementDirectory::IsFahrenheitDisplay()
{
    return g_directory != nullptr && g_directory->IsFahrenheitDisplay();
}

} // namespace wq
