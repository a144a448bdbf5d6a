// The window side of translation: window texts of a window and its descendants, and the
// translation font. Part of the GUI library TarselCommonGui.

#include "TarselCommon/language/CMultiLanguage2.h"

#include "platform/mfc/Gdi.h"
#include "platform/mfc/Wnd.h"

namespace wq {

// Replaces the window's text with what Trans makes of it. A marked text without a translation
// loses its mark: "@#Cancel@@" becomes "Cancel", so a second pass finds nothing left to translate.
void CMultiLanguage2::TranslateOne(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    // One place more than the length, for the terminating zero; the later resize to the copied
    // count drops it again.
    std::u16string text(size_t(std::max(length, 0)) + 1, u'\0');
    const int got = GetWindowTextW(hwnd, text.data(), int(text.size()));
    text.resize(size_t(std::max(got, 0)));
    bool translated = false;
    const std::u16string shown = Trans(text.c_str(), translated);
    SetWindowTextW(hwnd, shown.c_str());
    CFont* font = GetInstance()->m_font.get();
    // A window whose text was not translated keeps its own font.
    if (translated && font != nullptr) {
        if (CWnd* wnd = CWnd::FromHandle(hwnd))
            wnd->SetFont(font, TRUE);
    }
}

// Goes depth first through the children. The given window itself is not translated, so
// SetWindowMT_Lan does that first.
void CMultiLanguage2::TranslateTree(HWND hwnd)
{
    for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        TranslateOne(child);
        TranslateTree(child);
    }
}

void CMultiLanguage2::SetWindowMT_Lan(CWnd* wnd, bool children)
{
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr)
        return;
    TranslateOne(wnd->GetSafeHwnd());
    if (children)
        TranslateTree(wnd->GetSafeHwnd());
}

void CMultiLanguage2::SetDlgMT_Lan(CWnd* wnd, bool children)
{
    SetWindowMT_Lan(wnd, children);
}

// The new font replaces the old one only once it was created; a failure keeps the font in use.
void CMultiLanguage2::InitialFont(const char16_t* faceName, int pointSize)
{
    auto font = std::make_shared<CFont>();
    if (font->CreatePointFont(pointSize, faceName))
        m_font = std::move(font);
}

} // namespace wq
