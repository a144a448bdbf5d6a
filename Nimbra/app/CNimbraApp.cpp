#include "Nimbra/app/CNimbraApp.h"

#include "Nimbra/app/Templates.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/win/WinMessages.h"

#include <mutex>

namespace {

CNimbraApp theApp;

std::mutex& SettingsLock()
{
    static std::mutex lock;
    return lock;
}

CString& DefaultPasswordValue()
{
    static CString value(u"2957");
    return value;
}

// The library registers its templates and messages when it is loaded, as a library's resources
// exist from its loading on.
const bool kRegistered = (theApp.InitInstance(), nimbra::Module(), nimbra::ResultMessages(), true);

} // namespace

namespace nimbra {

const WCHAR* ModuleName() { return u"libNimbra.so"; }

HINSTANCE Module()
{
    static const HINSTANCE module = wq::mfc::RegisterResourceModule(ModuleName(), detail::DialogTemplates());
    return module;
}

ResourceBracket::ResourceBracket()
{
    Module();
    m_module = ::LoadLibraryW(ModuleName());
    if (!m_module)
        return;
    m_previous = ::AfxGetResourceHandle();
    ::AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(m_module));
}

ResourceBracket::~ResourceBracket()
{
    if (!m_module)
        return;
    ::AfxSetResourceHandle(m_previous);
    ::FreeLibrary(m_module);
}

const Messages& ResultMessages()
{
    static const Messages messages{
        ::RegisterWindowMessageW(u"WQ_ACP_LOGINDLG_OK"),
        ::RegisterWindowMessageW(u"WQ_VIEW_IN_LIVEMODE"),
        ::RegisterWindowMessageW(u"WQ_VIEW_IN_PLAYBACK"),
        ::RegisterWindowMessageW(u"WQD_OSD_PATTERN_OK"),
        ::RegisterWindowMessageW(u"WQD_OSD_PATTERN_CANCEL"),
        ::RegisterWindowMessageW(u"WQD_OSD_PATTERN_APPLY"),
        ::RegisterWindowMessageW(u"HOLD_ALARM_POPUP"),
        ::RegisterWindowMessageW(u"CLOSE_ALARM_POPUP"),
        ::RegisterWindowMessageW(u"PATTERN_SPEED_SLOW_DOWN_DLG_SHOW_UPDATED"),
    };
    return messages;
}

void PostResult(CWnd* target, UINT message, WPARAM wParam)
{
    if (target && target->GetSafeHwnd())
        target->PostMessage(message, wParam, 0);
}

COLORREF BlendColor(COLORREF a, COLORREF b, int w)
{
    const int d = w >= 100 ? 1000 : 100;
    auto mix = [&](int x, int y) { return (w * x + (d - w) * y + d / 2) / d; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

CString Settings::DefaultPassword()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    return DefaultPasswordValue();
}

void Settings::SetDefaultPassword(const CString& password)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    DefaultPasswordValue() = password;
}

CString Trans(const WCHAR* text)
{
    const std::u16string translated = wq::CMultiLanguage2::Trans(text);
    return CString(translated.c_str());
}

void TranslateDialog(CWnd* dialog)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    auto translate = [](CWnd* wnd) {
        CString text;
        wnd->GetWindowText(text);
        if (text.Left(2) == u"@#")
            wnd->SetWindowText(Trans(text).GetString());
    };
    translate(dialog);
    for (CWnd* child = dialog->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        translate(child);
}

} // namespace nimbra
