/*
 * Shows the shared time-bar display option as seven rows of check button, colour button and label,
 * and writes the user's clicks back to it. Window creation builds the buttons, the size message
 * that follows puts them and the label boxes in place, and painting draws the labels into those
 * boxes. Clicks arrive in the command handler, which changes the option first, then the controls,
 * and notifies the registered windows last. No copy of the option is kept here, so buttons and
 * labels are drawn from its current values.
 */
#include "Pelion/viewer/timebar/CTimeBarIndicator.h"

#include "Nimbra/button/CButtonST.h"
#include "Nimbra/controls/ColourChooser.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/utility/TarselCommonUtility.h"

namespace {

// Where each kind's check button sits; its colour button is 16 pixels right of it and its label
// 18 pixels right of that, 160 wide and 15 high.
struct LegendPlace {
    int kind;
    int x, y;
};

// Rows stand in screen order, not kind order, so code must index by `kind` and not by position.
// Each kind from 0 to 6 appears once; a missing one would leave its buttons at the origin and its
// label box empty.
constexpr LegendPlace kLegendPlaces[7] = {
    {6, 94, 16}, {1, 254, 16}, {5, 414, 16}, {3, 94, 51}, {0, 254, 51}, {4, 414, 51}, {2, 624, 51},
};

// Shared by the label text and the colour button of a hidden kind, so both grey out alike.
constexpr COLORREF kHiddenGrey = RGB(88, 88, 86);
constexpr RECT kCloseBox{568, 34, 582, 48};

CString ImagesFolder()
{
    std::u16string folder = wq::TarselCommonUtility::GetExeFolder();
    return CString(folder.c_str()) + u"../resource/images";
}

} // namespace

// OnCommand has no entry because it overrides a virtual function that CWnd calls itself.
BEGIN_MESSAGE_MAP(CTimeBarIndicator, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTimeBarIndicator::CTimeBarIndicator() : m_background(std::make_unique<CSkinBitmap>()) {}

// Destroys the window while the font, buttons and bitmap still exist, since members are released
// only after this body ends.
CTimeBarIndicator::~CTimeBarIndicator()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTimeBarIndicator::CreateLegend(CWnd* timeBar)
{
    m_timeBar = timeBar;
    return CreateEx(WS_EX_TOPMOST, nullptr, u"", WS_POPUP, CRect(0, 0, 600, 80), timeBar, 0);
}

// Only an exact match with the key changes: RGB(82, 140, 176) is stored one step up in each
// channel as RGB(83, 141, 177), which the eye can hardly tell apart.
COLORREF CTimeBarIndicator::StoredColour(COLORREF picked)
{
    return picked == kTransparentKey ? RGB(83, 141, 177) : picked;
}

int CTimeBarIndicator::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_font.CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, wq::CGuiProfiler::GetInstance()->GetFontName());
    const CString folder = ImagesFolder();
    for (int kind = 0; kind < TimeBarDisplayOption::kKindCount; ++kind) {
        m_checks[kind] = std::make_unique<CButtonST>();
        // The button's id is the base plus its kind, and OnCommand subtracts the base to get the
        // kind back. The rectangle gives only the size; OnSize sets the position.
        m_checks[kind]->Create(u"", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 14, 14), this, kCheckFirst + kind);
        m_checks[kind]->SetBitmaps(folder + u"/indicator/uncheck.bmp", folder + u"/indicator/uncheck.bmp",
                                   folder + u"/indicator/check.bmp", nullptr);
        m_colours[kind] = std::make_unique<CButtonST>();
        m_colours[kind]->Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 14, 14), this, kColourFirst + kind);
    }
    m_background->Load(folder + u"/indicator/time_bar_indicator.bmp");
    Refresh();
    return 0;
}

void CTimeBarIndicator::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    for (const LegendPlace& place : kLegendPlaces) {
        if (m_checks[place.kind])
            m_checks[place.kind]->MoveWindow(place.x, place.y, 14, 14);
        if (m_colours[place.kind])
            m_colours[place.kind]->MoveWindow(place.x + 16, place.y, 14, 14);
        // For kind 6 at x 94 the colour button starts at 110 and the label at 128. OnPaint and the
        // label repaint in OnCommand both rely on these boxes.
        m_labels[place.kind] = RECT{place.x + 34, place.y, place.x + 194, place.y + 15};
    }
}

// A hidden kind gets a grey, disabled button, so its colour can't be picked until it is shown
// again. The stored colour is left alone and comes back with the check.
void CTimeBarIndicator::UpdateColourButton(int kind)
{
    const TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
    CButtonST* button = m_colours[kind].get();
    if (!button)
        return;
    const COLORREF colour = option.visible[kind] ? option.colours[kind] : kHiddenGrey;
    // The same colour goes to the hover, normal and focus states, so the swatch doesn't change
    // under the mouse.
    for (BYTE index : {CButtonST::BTNST_COLOR_BK_IN, CButtonST::BTNST_COLOR_BK_OUT, CButtonST::BTNST_COLOR_BK_FOCUS})
        button->SetColor(index, colour);
    button->EnableWindow(option.visible[kind]);
}

// Works before the window exists too: missing buttons are skipped and the repaint needs a window
// handle.
void CTimeBarIndicator::Refresh()
{
    const TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
    for (int kind = 0; kind < TimeBarDisplayOption::kKindCount; ++kind) {
        if (m_checks[kind])
            m_checks[kind]->SetCheck(option.visible[kind] ? 1 : 0);
        UpdateColourButton(kind);
    }
    if (GetSafeHwnd())
        CWnd::Invalidate();
}

void CTimeBarIndicator::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    // The option may have changed while the legend was hidden, so the buttons are brought up to
    // date on each showing.
    if (show)
        Refresh();
}

// Reports the background as erased because OnPaint fills the client area itself; erasing first
// would only add flicker.
BOOL CTimeBarIndicator::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTimeBarIndicator::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_background->IsLoaded())
        m_background->Blit(&dc, 0, 0, client.Width(), client.Height());
    else
        dc.FillSolidRect(&client, RGB(200, 214, 228));
    CFont* old = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    const TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
    for (int kind = 0; kind < TimeBarDisplayOption::kKindCount; ++kind) {
        dc.SetTextColor(option.visible[kind] ? RGB(0, 0, 0) : kHiddenGrey);
        const std::u16string label = wq::CMultiLanguage2::Trans(TimeBarDisplayOption::LabelKey(kind));
        RECT box = m_labels[kind];
        dc.DrawText(CString(label.c_str()), &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    // The old font goes back before the device context is released, so `m_font` isn't left
    // selected in it.
    dc.SelectObject(old);
}

void CTimeBarIndicator::OnLButtonDown(UINT flags, CPoint point)
{
    // Right and bottom edges are exclusive: x 568 to 581 and y 34 to 47 hit the box.
    if (point.x >= kCloseBox.left && point.x < kCloseBox.right && point.y >= kCloseBox.top && point.y < kCloseBox.bottom) {
        if (m_timeBar && m_timeBar->GetSafeHwnd())
            ::PostMessageW(m_timeBar->GetSafeHwnd(), viewer_msg::HideDisplayOption(), 0, 0);
    } else {
        // Anywhere else the legend moves, as a press on a caption would.
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    }
    CWnd::OnLButtonDown(flags, point);
}

BOOL CTimeBarIndicator::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
    if (id >= kCheckFirst && id < kCheckFirst + TimeBarDisplayOption::kKindCount) {
        const int kind = int(id - kCheckFirst);
        option.visible[kind] = !option.visible[kind];
        UpdateColourButton(kind);
        m_checks[kind]->SetCheck(option.visible[kind] ? 1 : 0);
        // The label's text colour depends on visibility, so its box must be repainted as well as
        // the buttons.
        InvalidateRect(&m_labels[kind], TRUE);
        option.NotifyWindows();
        return TRUE;
    }
    if (id >= kColourFirst && id < kColourFirst + TimeBarDisplayOption::kKindCount) {
        const int kind = int(id - kColourFirst);
        COLORREF colour = option.colours[kind];
        if (nimbra::ChooseColour(this, colour)) {
            // `option.colours` changes only when the chooser returns true, and the pick passes
            // through StoredColour so that the transparent key is never stored from here.
            option.colours[kind] = StoredColour(colour);
            UpdateColourButton(kind);
        }
        option.NotifyWindows();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
