// The pattern window's on-screen numbers (the keyboard monitor number, the viewer numbers, the
// keyboard camera numbers), the blink of alarm borders and the display-option dialog.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CDlgDisplayOption.h"
#include "Nimbra/overlay/CTileOverlays.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

#include <log4cpp/Category.hh>

#include <exception>

namespace {

log4cpp::Category& OsdLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

constexpr int kHintMs = 3000;

std::function<void(CDlgDisplayOption&)>& DisplayOptionRunner()
{
    static std::function<void(CDlgDisplayOption&)> runner;
    return runner;
}

CString OsdDecimal(int64_t n)
{
    return CString(wq::pattern::IntText(n).c_str());
}

} // namespace

void CPatternWnd::SetDisplayOptionRunner(std::function<void(CDlgDisplayOption&)> runner)
{
    DisplayOptionRunner() = std::move(runner);
}

CDlgKeyboardOSD* CPatternWnd::OsdDialog(size_t index)
{
    if (index >= m_max)
        return nullptr;
    if (m_osd.size() < m_max)
        m_osd.resize(m_max);
    if (!m_osd[index]) {
        nimbra::ResourceBracket bracket;
        if (!bracket.ok())
            return nullptr; // without the library the numbers are left out; the keys still work
        auto dialog = std::make_unique<CDlgKeyboardOSD>(this);
        if (!dialog->Create(nimbra::res::IDD_KEYBOARD_OSD, &m_container))
            return nullptr;
        m_osd[index] = std::move(dialog);
    }
    return m_osd[index].get();
}

CDlgKeyboardOSD* CPatternWnd::OsdDialogAt(size_t index) const
{
    return index < m_osd.size() ? m_osd[index].get() : nullptr;
}

uint32_t CPatternWnd::KeyboardMonitorNumber() const
{
    return wq::CKeyboardAssistant::GetInstance().GetMonitorID(m_localAddress, unsigned(m_monitorIndex + 1));
}

void CPatternWnd::ShowOverCells(int milliseconds, COLORREF colour,
                                const std::function<CString(size_t, CViewerWndPanel&)>& text)
{
    const size_t blocks = size_t(BlockCount());
    for (size_t i = 0; i < blocks; ++i) {
        const int32_t v = m_display.viewerIds[i];
        if (v < 1 || uint32_t(v) > m_max)
            continue;
        CViewerWndPanel& cell = *m_cells[size_t(v - 1)];
        if (!cell.GetSafeHwnd())
            continue;
        if (milliseconds <= 0 || !cell.IsWindowVisible()) {
            if (CDlgKeyboardOSD* shown = OsdDialogAt(i))
                shown->showText(u"", 0, colour);
            continue;
        }
        const CString number = text(i, cell);
        CDlgKeyboardOSD* osd = number.IsEmpty() ? nullptr : OsdDialog(i);
        if (!osd)
            continue;
        CRect rect;
        cell.GetWindowRect(&rect);
        osd->MoveWindow(&rect, FALSE);
        osd->showText(number, milliseconds, colour);
    }
}

void CPatternWnd::ShowViewerNumbers(int milliseconds)
{
    m_osdKind = milliseconds > 0 ? kOsdViewerNumbers : kOsdNone;
    const COLORREF colour = COLORREF(wq::ViewerDisplayOption::instance().values().viewerIdHintColour);
    ShowOverCells(milliseconds, colour, [](size_t i, CViewerWndPanel&) { return OsdDecimal(int64_t(i) + 1); });
}

void CPatternWnd::ShowCameraNumbers(int milliseconds)
{
    m_osdKind = milliseconds > 0 ? kOsdCameraNumbers : kOsdNone;
    const COLORREF colour = COLORREF(wq::ViewerDisplayOption::instance().values().cameraIdHintColour);
    ShowOverCells(milliseconds, colour, [](size_t, CViewerWndPanel& cell) {
        return cell.GetCameraId() > 0 ? OsdDecimal(cell.GetCameraId()) : CString();
    });
}

void CPatternWnd::ShowMonitorNumber(int milliseconds)
{
    m_osdKind = milliseconds > 0 ? kOsdMonitorNumber : kOsdNone;
    const uint32_t number = KeyboardMonitorNumber();
    if (number == 0 || !GetSafeHwnd())
        return;
    CDlgKeyboardOSD* osd = OsdDialog(0);
    if (!osd)
        return;
    CRect rect;
    GetWindowRect(&rect);
    osd->MoveWindow(&rect, FALSE);
    osd->showText(OsdDecimal(number), milliseconds,
                  COLORREF(wq::ViewerDisplayOption::instance().values().monitorIdHintColour));
}

void CPatternWnd::ShowOsd(int kind, int milliseconds)
{
    switch (kind) {
    case kOsdMonitorNumber: ShowMonitorNumber(milliseconds); break;
    case kOsdViewerNumbers: ShowViewerNumbers(milliseconds); break;
    case kOsdCameraNumbers: ShowCameraNumbers(milliseconds); break;
    default: break;
    }
}

void CPatternWnd::ShowHint(const std::u16string& subject)
{
    int kind = kOsdNone;
    if (subject == u"monitor")
        kind = kOsdMonitorNumber;
    else if (subject == u"viewer")
        kind = kOsdViewerNumbers;
    else if (subject == u"camera")
        kind = kOsdCameraNumbers;
    if (kind == kOsdNone) {
        if (subject == u"keyboard") {
            try {
                wq::CKeyboardAssistant::GetInstance().Reload();
            } catch (const std::exception& e) {
                OsdLog().error("[CPatternWnd] the keyboard tables cannot be reloaded: %s", e.what());
            }
        }
        return;
    }
    for (int other : {kOsdMonitorNumber, kOsdViewerNumbers, kOsdCameraNumbers})
        if (other != kind)
            ShowOsd(other, 0);
    ShowOsd(kind, kHintMs);
    if (GetSafeHwnd())
        SetTimer(kOsdTimer, kHintMs);
}

void CPatternWnd::RefreshOsd()
{
    // Numbers follow the cells while they are shown.
    if (m_osdKind != kOsdNone)
        ShowOsd(m_osdKind, kHintMs);
}

void CPatternWnd::OnBlink()
{
    // The timer keeps running; only the phase stands still while an alarm pop-up is restricted.
    if (m_display.kind == PatternInfo::kKindAlarmPopup)
        return;
    m_blinkPhase = !m_blinkPhase;
    for (auto& cell : m_cells)
        cell->SetBlinkPhase(m_blinkPhase);
}

void CPatternWnd::ShowDisplayOptions(bool on)
{
    if (on) {
        if (!m_displayOption)
            m_displayOption = std::make_unique<CDlgDisplayOption>(this, this);
        m_displayOption->SetListener(this);
        nimbra::ResourceBracket bracket;
        if (bracket.ok()) {
            const wq::DisplayOptionValues values = wq::ViewerDisplayOption::instance().values();
            CDlgDisplayOption& dialog = *m_displayOption;
            dialog.m_showChannelName = values.channelNameShown;
            dialog.m_showTimeline = values.timeLineShown;
            dialog.m_showSubChannel = values.subChannelShown;
            dialog.m_showTimestamp = values.timeStampShown;
            dialog.m_showKeyboardAddress = values.keyboardAddressShown;
            dialog.m_showAlarmBorder = values.alarmBorderShown;
            dialog.m_timeFormat = CString(values.timeFormat.c_str());
            dialog.m_channelNameColor = COLORREF(values.channelNameColour);
            dialog.m_timestampColor = COLORREF(values.timeStampColour);
            dialog.m_keyboardAddressColor = COLORREF(values.keyboardAddressColour);
            dialog.m_keyboardAddressAvailable = KeyboardMonitorNumber() != 0;
            if (DisplayOptionRunner())
                DisplayOptionRunner()(dialog);
            else
                dialog.DoModal();
        }
    }
    if (m_control)
        m_control->SetOsdCheck(on);
}

void CPatternWnd::ApplyDisplayOptions()
{
    const CDlgDisplayOption& dialog = *m_displayOption;
    wq::DisplayOptionValues values = wq::ViewerDisplayOption::instance().values();
    values.channelNameShown = dialog.m_showChannelName != FALSE;
    values.timeLineShown = dialog.m_showTimeline != FALSE;
    values.subChannelShown = dialog.m_showSubChannel != FALSE;
    values.timeStampShown = dialog.m_showTimestamp != FALSE;
    values.keyboardAddressShown = dialog.m_showKeyboardAddress != FALSE;
    values.alarmBorderShown = dialog.m_showAlarmBorder != FALSE;
    values.timeFormat = dialog.m_timeFormat.str();
    values.channelNameColour = wq::COLORREF_(dialog.m_channelNameColor);
    values.timeStampColour = wq::COLORREF_(dialog.m_timestampColor);
    values.keyboardAddressColour = wq::COLORREF_(dialog.m_keyboardAddressColor);
    wq::ViewerDisplayOption::instance().setValues(values);
    wq::ViewerDisplayOption::instance().notifyWindows();
    updateLayout();
    SavePatternSettings(GetPatternPath());
}

LRESULT CPatternWnd::OnDisplayOptionApply(WPARAM, LPARAM)
{
    if (!m_displayOption)
        return LRESULT(-1);
    ApplyDisplayOptions();
    return 0;
}

LRESULT CPatternWnd::OnDisplayOptionOk(WPARAM, LPARAM)
{
    if (m_displayOption)
        ApplyDisplayOptions();
    if (m_control)
        m_control->SetOsdCheck(false);
    changeFocus(int32_t(m_focus) + 1);
    return 0;
}

LRESULT CPatternWnd::OnDisplayOptionCancel(WPARAM, LPARAM)
{
    if (m_control)
        m_control->SetOsdCheck(false);
    changeFocus(int32_t(m_focus) + 1);
    return 0;
}
