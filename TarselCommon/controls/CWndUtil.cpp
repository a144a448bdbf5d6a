#include "TarselCommon/controls/CWndUtil.h"

#include "platform/mfc/Dialog.h"
#include "xutil/exception.h"

#include <mutex>
#include <set>
#include <utility>

namespace {

// The window classes registered per module instance; class styles, procedure and cursor are the
// same for every class made here (double clicks, redraw on both sizes, the default procedure and
// the arrow), so the name is all a registration has to remember.
std::mutex g_lock;
std::set<std::pair<HINSTANCE, std::u16string>>& Registered()
{
    static std::set<std::pair<HINSTANCE, std::u16string>> classes;
    return classes;
}

std::u16string Key(const CString& name) { return std::u16string(name.GetString(), static_cast<size_t>(name.GetLength())); }

} // namespace

CWndUtil::CWndUtil(const WCHAR* className) : m_className(className ? className : u"") {}

CWndUtil::~CWndUtil() = default;

bool CWndUtil::IsRegistered(const CString& className)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return Registered().count({AfxGetInstanceHandle(), Key(className)}) != 0;
}

BOOL CWndUtil::RegisterWndClass()
{
    if (m_className.IsEmpty())
        WQ_THROW(wq::InitialException); // a class needs a name
    std::lock_guard<std::mutex> guard(g_lock);
    Registered().insert({AfxGetInstanceHandle(), Key(m_className)});
    return TRUE;
}
