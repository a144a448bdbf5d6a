#include "Pelion/pattern/control/CPatternCtrlWnd.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/button/CButtonST.h"
#include "Nimbra/dialogs/CNameDialogs.h"
#include "Pelion/pattern/control/CLayoutExpresser.h"
#include "Pelion/pattern/control/CTourListControl.h"
#include "Pelion/pattern/control/LayoutPicture.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Keyboard.h"

#include <log4cpp/Category.hh>

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

struct ButtonSpec {
    const char16_t* skin;
    const char16_t* tip;
    bool check;
    int width, height;
};

constexpr ButtonSpec kButtons[CPatternCtrlWnd::kButtonCount] = {
    {u"/pattern/osd", u"@#on-screen display@@1-203-090219", true, 57, 30},
    {u"/pattern/tour", u"@#tour@@1-203-090219", true, 57, 30},
    {u"/pattern/fullscreen", u"@#full screen@@1-203-090219", false, 57, 30},
    {u"/pattern/vcp", u"@#video control panel@@1-203-090219", true, 57, 30},
    {u"/pattern/pattern_mode_d", u"@#select layout@@1-203-090219", true, 48, 27},
    {u"/pattern/tourlist_mode_d", u"@#tourlist@@1-203-090219", true, 48, 27},
    {u"/pattern/add", u"@#add to tour list@@1-203-090219", false, 50, 27},
    {u"/pattern/edit", u"@#edit name@@1-203-090219", false, 50, 27},
    {u"/pattern/save", u"@#save@@1-203-090219", false, 50, 27},
    {u"/pattern/delete", u"@#delete@@1-203-090219", false, 50, 27},
    {u"/pattern/high", u"@#high quality@@1-203-090219", true, 50, 27},
    {u"/pattern/median", u"@#median quality@@1-203-090219", true, 50, 27},
    {u"/pattern/low", u"@#low quality@@1-203-090219", true, 50, 27},
};

constexpr int kStripX = 140, kStripY = 32, kStripHeight = 43;
constexpr const char16_t* kSkinFiles[] = {u"/pattern/line_2.bmp",       u"/pattern/line_1.bmp",
                                          u"/pattern/mode_cross_1.bmp", u"/pattern/mode_cross_2.bmp",
                                          u"/pattern/pat_bar_left.bmp", u"/pattern/bkgnd.bmp"};

CPatternCtrlWnd::NameAsker& Asker()
{
    static CPatternCtrlWnd::NameAsker asker;
    return asker;
}

std::optional<std::u16string> AskName(CWnd* owner, const std::u16string& initial, const std::vector<std::u16string>& taken)
{
    if (Asker())
        return Asker()(owner, initial, taken);
    // The name dialog's template lives in the viewer dialogs library: without it, nothing shows.
    const nimbra::ResourceBracket resources;
    if (!resources.ok())
        return std::nullopt;
    CEditDialog dialog(owner, CString(initial.c_str()));
    for (const std::u16string& name : taken)
        dialog.appendName(CString(name.c_str()));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return std::u16string(dialog.m_name.GetString());
}

} // namespace

BEGIN_MESSAGE_MAP(CPatternCtrlWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CPatternCtrlWnd::SetNameAsker(NameAsker asker)
{
    Asker() = std::move(asker);
}

CPatternCtrlWnd::CPatternCtrlWnd() : m_tourList(std::make_shared<wq::CTourListControl>())
{
    for (auto& button : m_buttons)
        button = std::make_unique<CButtonST>();
}

CPatternCtrlWnd::~CPatternCtrlWnd()
{
    SetPatternWnd(nullptr);
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPatternCtrlWnd::CreateBar(const RECT& rect, CWnd* parent, UINT id)
{
    // Tab walks its buttons as it walks a dialog's.
    return CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CPatternCtrlWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    const CString folder = layout_picture::ImagesFolder();
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonSpec& spec = kButtons[i];
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (spec.check ? DWORD(BS_3STATE) : 0);
        m_buttons[size_t(i)]->Create(u"", style, CRect(0, 0, spec.width, spec.height), this, kFirstId + UINT(i));
        const CString base = folder + spec.skin;
        m_buttons[size_t(i)]->SetBitmaps(base + u"-o.bmp", base + u"-n.bmp", base + u"-c.bmp", base + u"-d.bmp");
        m_buttons[size_t(i)]->SetTooltipText(wq::CMultiLanguage2::Trans(spec.tip).c_str());
    }
    m_buttons[kLayoutMode]->SetCheck(1);
    for (size_t i = 0; i < m_skin.size(); ++i)
        m_skin[i].Load(folder + kSkinFiles[i]);
    m_tourList->CreateStrip(CRect(0, 0, 539, kStripHeight), this);
    if (m_picker) {
        m_picker->CreatePicker(CRect(0, 0, 539, kStripHeight), this);
        m_picker->SetOwnerWnd(m_pattern);
    }
    PlaceControls();
    ApplyLayoutMode();
    return 0;
}

void CPatternCtrlWnd::SetPatternWnd(CPatternWnd* pattern)
{
    if (m_pattern) {
        m_pattern->SetPatternCtrlWnd(nullptr);
        m_pattern->SetTourListControl(nullptr);
        m_tourList->SetPatternWnd(nullptr);
    }
    m_pattern = pattern;
    m_tourEntries = 0;
    if (m_picker && m_picker->GetSafeHwnd())
        m_picker->DestroyWindow();
    m_picker.reset();
    if (!m_pattern)
        return;
    m_pattern->SetPatternCtrlWnd(this);
    m_tourList->SetPatternWnd(m_pattern);
    m_pattern->SetTourListControl(m_tourList.get());
    m_tourEntries = m_pattern->GetTourCount();
    m_picker = std::make_shared<CLayoutExpresser>(m_pattern->SharedLayoutNames());
    m_picker->SetColumns(m_columns);
    if (GetSafeHwnd()) {
        m_picker->CreatePicker(CRect(0, 0, 539, kStripHeight), this);
        m_picker->SetOwnerWnd(m_pattern);
        m_picker->SelectName(m_pattern->FreePattern().layout);
        PlaceControls();
        ApplyLayoutMode();
    }
    if (m_tourEntries > 0)
        RunCommand(kFirstId + kTourListMode);
    else
        UpdateButtons();
}

void CPatternCtrlWnd::PlaceControls()
{
    if (!m_buttons[0]->GetSafeHwnd())
        return;
    const int w = m_columns * 44;
    const int x[kButtonCount] = {0, 58, 0, 58, 136, 200, w - 205, w - 154, w - 103, w - 52, w + 101, w + 50, w - 1};
    const int y[kButtonCount] = {8, 8, 44, 44, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[size_t(i)]->MoveWindow(x[i], y[i], kButtons[i].width, kButtons[i].height);
    if (m_tourList->GetSafeHwnd())
        m_tourList->MoveWindow(kStripX, kStripY, w + 11, kStripHeight);
    if (m_picker && m_picker->GetSafeHwnd())
        m_picker->MoveWindow(kStripX, kStripY, w + 11, kStripHeight);
}

void CPatternCtrlWnd::HideButtons(bool hide)
{
    m_buttonsHidden = hide;
    for (int i = kOsd; i <= kDelete; ++i)
        if (m_buttons[size_t(i)]->GetSafeHwnd())
            m_buttons[size_t(i)]->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CPatternCtrlWnd::UpdateButtons()
{
    const size_t n = m_pattern ? m_pattern->GetTourCount() : 0;
    m_tourEntries = n;
    if (!m_buttons[0]->GetSafeHwnd())
        return;
    const bool tourEdits = !m_layoutMode && !m_touring && n > 0;
    m_buttons[kAdd]->EnableWindow(!m_touring && n < kMaxTourEntries);
    m_buttons[kTour]->EnableWindow(n >= 2 && !m_layoutMode);
    m_buttons[kEdit]->EnableWindow(tourEdits);
    m_buttons[kSave]->EnableWindow(tourEdits);
    m_buttons[kDelete]->EnableWindow(tourEdits);
    m_buttons[kTourListMode]->EnableWindow(n > 0);
    m_buttons[kHigh]->EnableWindow(m_highAllowed && !m_touring);
    m_buttons[kMedian]->EnableWindow(!m_touring);
    m_buttons[kLow]->EnableWindow(!m_touring);
    Invalidate(FALSE);
}

void CPatternCtrlWnd::SetTouring(bool on)
{
    if (on == m_touring || !GetSafeHwnd())
        return;
    m_touring = on;
    m_buttons[kTour]->SetCheck(on ? 1 : 0);
    UpdateButtons();
}

void CPatternCtrlWnd::SetVcpCheck(bool on)
{
    m_vcpShown = on;
    if (m_buttons[kVcp]->GetSafeHwnd())
        m_buttons[kVcp]->SetCheck(on ? 1 : 0);
}

void CPatternCtrlWnd::SetOsdCheck(bool on)
{
    m_osd = on;
    if (m_buttons[kOsd]->GetSafeHwnd())
        m_buttons[kOsd]->SetCheck(on ? 1 : 0);
}

void CPatternCtrlWnd::SetQualityButtons(int quality)
{
    if (!m_buttons[0]->GetSafeHwnd())
        return;
    m_buttons[kLow]->SetCheck(quality == 2 ? 1 : 0);
    m_buttons[kMedian]->SetCheck(quality == 1 ? 1 : 0);
    m_buttons[kHigh]->SetCheck(quality == 0 ? 1 : 0);
    m_buttons[kHigh]->EnableWindow(m_highAllowed && !m_touring);
}

void CPatternCtrlWnd::EnableHighQuality(bool on)
{
    m_highAllowed = on;
    if (m_buttons[kHigh]->GetSafeHwnd())
        m_buttons[kHigh]->EnableWindow(m_highAllowed && !m_touring);
}

void CPatternCtrlWnd::SetLayoutMode(bool on)
{
    m_layoutMode = on;
    if (GetSafeHwnd())
        ApplyLayoutMode();
}

void CPatternCtrlWnd::ApplyLayoutMode()
{
    m_buttons[kLayoutMode]->SetCheck(m_layoutMode ? 1 : 0);
    m_buttons[kTourListMode]->SetCheck(m_layoutMode ? 0 : 1);
    if (m_picker && m_picker->GetSafeHwnd())
        m_picker->ShowWindow(m_layoutMode ? SW_SHOW : SW_HIDE);
    if (m_tourList->GetSafeHwnd())
        m_tourList->ShowWindow(m_layoutMode ? SW_HIDE : SW_SHOW);
    UpdateButtons();
    Invalidate(FALSE);
}

void CPatternCtrlWnd::SetWide(bool wide)
{
    m_columns = wide ? 12 : 11;
    if (m_picker)
        m_picker->SetColumns(m_columns);
    m_tourList->SetColumnCount(unsigned(m_columns));
    PlaceControls();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CPatternCtrlWnd::SelectLayoutName(const std::u16string& name)
{
    if (m_layoutMode && m_picker && m_picker->GetSafeHwnd())
        m_picker->SelectName(name);
}

void CPatternCtrlWnd::NextLayout()
{
    if (m_layoutMode && m_picker)
        m_picker->SelectNext();
}

bool CPatternCtrlWnd::Confirm()
{
    return m_pattern && m_pattern->ConfirmStopSync();
}

void CPatternCtrlWnd::AskAndAdd(bool rename)
{
    std::vector<std::u16string> taken;
    for (const PatternInfo& entry : m_pattern->TourList().patterns)
        taken.push_back(entry.name);
    const std::optional<std::u16string> name = AskName(this, rename ? m_pattern->Display().name : std::u16string(), taken);
    if (name && !name->empty()) {
        if (rename) {
            m_pattern->RenamePattern(*name);
        } else if (m_pattern->AddPatternToTour(*name)) {
            // The new entry is shown from the tour list; the free pattern keeps its cameras.
            m_layoutMode = true;
            RunCommand(kFirstId + kTourListMode);
        }
    }
    UpdateButtons();
    // The bar takes the keys back, on the button that asked for the name while it can take them
    // (Tab goes on from there), else on the bar itself.
    CWnd* asked = m_buttons[rename ? kEdit : kAdd].get();
    if (asked->GetSafeHwnd() && asked->IsWindowEnabled() && asked->IsWindowVisible())
        asked->SetFocus();
    else if (GetSafeHwnd())
        SetFocus();
}

void CPatternCtrlWnd::RunCommand(UINT id)
{
    if (!m_pattern || id < kFirstId || id >= kFirstId + kButtonCount)
        return;
    switch (int(id - kFirstId)) {
    case kOsd:
        m_osd = !m_osd;
        m_pattern->StopTour();
        m_pattern->ShowDisplayOptions(m_osd); // checks the button as the flag
        break;
    case kTour:
        m_pattern->ToggleTour();
        break;
    case kFullScreen:
        m_pattern->ToggleFullScreen(true);
        break;
    case kVcp:
        m_vcpShown = !m_vcpShown;
        m_pattern->StopTour();
        m_pattern->ShowControlBar(m_vcpShown);
        break;
    case kLayoutMode:
        if (!m_layoutMode) {
            if (!Confirm())
                break;
            m_pattern->StopTour();
            m_pattern->SetLayoutMode(true);
        } else {
            ApplyLayoutMode();
        }
        break;
    case kTourListMode:
        if (m_layoutMode) {
            if (!Confirm())
                break;
            m_pattern->StopTour();
            m_pattern->SetLayoutMode(false);
            ApplyLayoutMode();
        } else {
            ApplyLayoutMode();
        }
        break;
    case kAdd:
        if (Confirm())
            AskAndAdd(false);
        else
            UpdateButtons();
        break;
    case kEdit:
        Log().info("[CPatternCtrlWnd] OnBnClickedEdit");
        if (Confirm())
            AskAndAdd(true);
        break;
    case kSave:
        Log().info("[CPatternCtrlWnd] OnBnClickedSave");
        if (Confirm())
            m_pattern->SaveTourPattern();
        break;
    case kDelete:
        if (!Confirm())
            break;
        m_pattern->deleteCurrentLayout();
        if (m_pattern->GetTourCount() > 0)
            UpdateButtons();
        else
            RunCommand(kFirstId + kLayoutMode);
        break;
    case kHigh: m_pattern->SetQuality(0); SetQualityButtons(m_pattern->Quality()); break;
    case kMedian: m_pattern->SetQuality(1); SetQualityButtons(m_pattern->Quality()); break;
    case kLow: m_pattern->SetQuality(2); SetQualityButtons(m_pattern->Quality()); break;
    default: break;
    }
}

BOOL CPatternCtrlWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id >= kFirstId && id < kFirstId + kButtonCount) {
        RunCommand(id);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

namespace {

/** The row index of a number key: 1 to 9 give 0 to 8, 0 gives 9, minus 10 and plus 11; -1 else. */
int NumberKeyIndex(unsigned key)
{
    if (key >= '1' && key <= '9')
        return int(key - '1');
    if (key == '0')
        return 9;
    if (key == VK_OEM_MINUS)
        return 10;
    if (key == VK_OEM_PLUS)
        return 11;
    return -1;
}

} // namespace

void CPatternCtrlWnd::SelectByNumberKey(unsigned key)
{
    const int index = NumberKeyIndex(key);
    if (index < 0 || index >= m_columns)
        return;
    if (m_layoutMode && m_picker) {
        m_picker->SelectInRow(index);
        if (m_pattern)
            m_pattern->StopTour();
    } else if (!m_layoutMode) {
        m_tourList->SelectVisibleItem(unsigned(index));
    }
}

BOOL CPatternCtrlWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (NumberKeyIndex(unsigned(msg->wParam)) >= 0) {
            SelectByNumberKey(unsigned(msg->wParam));
            return TRUE;
        }
        // Tab and Shift+Tab go on through the bar's buttons and to the frame's other panes, and
        // Return and Space press the button that has the keys; the pattern window has nothing to
        // do with them.
        if (m_pattern && m_pattern->GetSafeHwnd() && msg->wParam != VK_TAB && !PressesFocusedButton(*msg)) {
            m_pattern->PostMessage(msg->message, msg->wParam, msg->lParam);
            return TRUE;
        }
    }
    for (auto& button : m_buttons)
        if (button->GetSafeHwnd())
            button->RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CPatternCtrlWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_pattern && m_pattern->GetSafeHwnd()) {
        CRect rect;
        m_pattern->GetWindowRect(&rect);
        if (rect.PtInRect(point))
            return m_pattern->OnMouseWheel(flags, delta, point);
    }
    return CWnd::OnMouseWheel(flags, delta, point);
}

void CPatternCtrlWnd::OnSize(UINT type, int cx, int cy)
{
    PlaceControls();
    CWnd::OnSize(type, cx, cy);
}

void CPatternCtrlWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    CBitmap canvas;
    if (!dc.CreateCompatibleDC(&paint) || !canvas.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* old = dc.SelectObject(&canvas);
    m_skin[kBackgroundStrip].TileFirstColumn(&dc, 0, client.Width(), client.Height());
    const int w = m_columns * 44;
    if (!m_buttonsHidden) {
        m_skin[kTallLine].Blit(&dc, 57, 8, 1, 30);
        m_skin[kTallLine].Blit(&dc, 57, 44, 1, 30);
        m_skin[m_layoutMode ? kLayoutCross : kTourCross].Blit(&dc, 184, 4, 16, 27);
        for (int x : {w - 155, w - 104, w - 53})
            m_skin[kShortLine].Blit(&dc, x, 4, 1, 27);
    }
    m_skin[kShortLine].Blit(&dc, w + 49, 4, 1, 27);
    m_skin[kShortLine].Blit(&dc, w + 100, 4, 1, 27);
    m_skin[kStripLeft].Blit(&dc, 137, kStripY, 3, kStripHeight);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(old);
}
