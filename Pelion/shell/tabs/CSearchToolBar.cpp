#include "Pelion/shell/tabs/CSearchToolBar.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/common/controls/CPicture.h"
#include "Pelion/shell/trees/CTreeCtrlView.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Keyboard.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr DWORD kEditStyle = 0x50810080;   // child, visible, border, tab stop, horizontal scroll
constexpr DWORD kSearchButtonStyle = 0x50010000; // child, visible, tab stop

} // namespace

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CMyEdit::OnPaint()
{
    Default();
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.Draw3dRect(&client, kFrame, kFrame);
}

BEGIN_MESSAGE_MAP(CSearchToolBar, CWnd)
    ON_EN_CHANGE(CSearchToolBar::kEditId, &CSearchToolBar::OnEditChange)
    ON_BN_CLICKED(CSearchToolBar::kPreviousId, &CSearchToolBar::OnPrevious)
    ON_BN_CLICKED(CSearchToolBar::kNextId, &CSearchToolBar::OnNext)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSearchToolBar::CSearchToolBar() = default;
CSearchToolBar::~CSearchToolBar() = default;

void CSearchToolBar::CreateControls(CTreeCtrlView* view)
{
    m_view = view;
    m_edit.Create(kEditStyle, CRect(25, 7, 170, 29), this, kEditId);
    if (const wq::CGuiProfiler* profile = wq::CGuiProfiler::GetInstance())
        m_font.CreatePointFont(90, profile->GetFontName());
    if (m_font.GetSafeHandle() != nullptr)
        m_edit.SetFont(&m_font, TRUE);
    const CString folder = wq::TarselUtility::GetPelionTreeIconPath();
    auto make = [&](const CRect& rect, UINT id, const char16_t* over, const char16_t* normal, const char16_t* tip) {
        auto button = std::make_unique<CButtonST>();
        button->Create(u"", kSearchButtonStyle, rect, this, id);
        button->SetBitmaps(folder + over, folder + normal, nullptr, nullptr);
        if (tip != nullptr)
            button->SetTooltipText(wq::CMultiLanguage2::Trans(tip).c_str(), TRUE);
        return button;
    };
    m_magnifier = make(CRect(170, 9, 197, 31), kPreviousId, u"searchbtn-n.bmp", u"searchbtn-n.bmp", nullptr);
    m_previous = make(CRect(216, 9, 243, 31), kPreviousId, u"leftbtn-o.bmp", u"leftbtn-n.bmp", u"@#Previous@@1-80-090525");
    m_next = make(CRect(244, 9, 271, 31), kNextId, u"rightbtn-o.bmp", u"rightbtn-n.bmp", u"@#Next@@1-80-090525");
    m_tabOrder = {&m_edit, m_previous.get(), m_next.get()};
    // A missing picture leaves the background unpainted (the picture would complain in a box).
    const CString picture = folder + u"bg.bmp";
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::path(picture.ToUtf8()), error)) {
        m_background = std::make_unique<CPicture>();
        if (!m_background->Load(picture))
            m_background.reset();
    }
}

void CSearchToolBar::Search(BOOL notify, BOOL forward)
{
    CString text;
    m_edit.GetWindowText(text);
    if (text.IsEmpty() || m_view == nullptr)
        return;
    m_view->Search(text, notify != FALSE, forward != FALSE);
    m_edit.SetFocus();
}

void CSearchToolBar::OnEditChange() { Search(FALSE, TRUE); }
void CSearchToolBar::OnPrevious() { Search(TRUE, FALSE); }
void CSearchToolBar::OnNext() { Search(TRUE, TRUE); }

BOOL CSearchToolBar::PreTranslateMessage(MSG* msg)
{
    for (CButtonST* button : {m_previous.get(), m_next.get()})
        if (button != nullptr && button->GetSafeHwnd() != nullptr)
            button->PreTranslateMessage(msg);
    if (msg->message == WM_KEYDOWN) {
        const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (msg->wParam == VK_TAB && !m_tabOrder.empty()) {
            // Tab steps through the bar's order, from where the focus is; past its last window
            // (Shift+Tab: before its first) the key goes on to the window around the bar, so that
            // the keys can leave the bar for the tree and the frame's other panes.
            const bool back = GetKeyState(VK_SHIFT) < 0;
            CWnd* focus = CWnd::GetFocus();
            const auto at = std::find_if(m_tabOrder.begin(), m_tabOrder.end(),
                                         [&](const CWnd* w) { return focus != nullptr && w->GetSafeHwnd() == focus->GetSafeHwnd(); });
            if (at != m_tabOrder.end())
                m_tabPosition = size_t(at - m_tabOrder.begin());
            const bool leaves = back ? m_tabPosition == 0 : m_tabPosition + 1 >= m_tabOrder.size();
            if (leaves && at != m_tabOrder.end())
                return CWnd::PreTranslateMessage(msg);
            m_tabPosition = back ? (m_tabPosition + m_tabOrder.size() - 1) % m_tabOrder.size()
                                 : (m_tabPosition + 1) % m_tabOrder.size();
            m_tabOrder[m_tabPosition]->SetFocus();
            return TRUE;
        } else if (msg->wParam == 'N' && control) {
            Search(TRUE, TRUE);
        } else if (msg->wParam == 'P' && control) {
            Search(TRUE, FALSE);
        }
    }
    return CWnd::PreTranslateMessage(msg);
}

BOOL CSearchToolBar::OnEraseBkgnd(CDC* dc)
{
    if (m_background != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_background->Draw(dc, client.left, client.top, client.right, client.bottom);
    }
    return TRUE;
}

void CSearchToolBar::OnDestroy()
{
    CWnd::OnDestroy();
    m_font.DeleteObject();
}
