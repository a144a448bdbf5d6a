// The main frame's alarm notices: a pop-up per new alarm, stacked above the ones still open,
// and the mode switch when one is clicked.

#include "Pelion/app/windows/CMainFrame.h"

#include "Pelion/app/frame/PopupPlacement.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"

#include <algorithm>

namespace {

constexpr int kAlarmTextItem = 2106;
constexpr int kPopupWidth = 220;
constexpr int kPopupHeight = 90;

CString Trans(const WCHAR* key)
{
    return CString(wq::CMultiLanguage2::Trans(key));
}

/** Clicking the text of a pop-up switches to the alarm mode when the text names an alarm: some
 *  text, then " - " and the rest. */
bool NamesAnAlarm(const CString& caption)
{
    const int dash = caption.Find(u'-');
    if (dash <= 0)
        return false;
    CString before = caption.Left(dash);
    before.TrimRight();
    return !before.IsEmpty();
}

} // namespace

LRESULT CMainFrame::OnNewAlarm(WPARAM, LPARAM lParam)
{
    const auto* alarm = wq::NoticeObject<wq::CAlarmObj>(lParam);
    if (alarm == nullptr || m_kernel == nullptr || !m_kernel->IsAlarmNotification() ||
        (m_currentMode == 3 && IsWindowVisible()))
        return 0;
    auto popup = std::make_unique<CXTPPopupControl>();
    const CRect background(0, 0, kPopupWidth, kPopupHeight);
    popup->AddItem(new CXTPPopupItem(&background, nullptr, RGB(255, 255, 225)));
    CString begin = alarm->begin_time;
    CString index;
    alarm->attributes.Lookup(u"index.1", index);
    CString text;
    text.Format(u"%s - %s - %s - %s", alarm->display_state.GetString(), index.GetString(),
                alarm->end_time.GetString(), wq::TarselUtility::VantorTimeToPelionTime(begin).GetString());
    const CRect textRect(20, 30, 200, 100);
    auto* item = popup->AddItem(new CXTPPopupItem(&textRect, text));
    item->SetID(kAlarmTextItem);
    item->SetTextAlignment(0x11); // centred, word-wrapped
    const CRect captionRect(5, 0, 170, 25);
    auto* caption = popup->AddItem(new CXTPPopupItem(&captionRect, Trans(u"@#Alarm Notification@@1-44-090219")));
    caption->SetTextAlignment(0x24);
    caption->SetBold(TRUE);
    const CRect closeRect(200, 2, 218, 20);
    popup->AddItem(new CXTPPopupItem(&closeRect, u"x"))->SetID(XTP_ID_POPUP_CLOSE);
    popup->SetPopupAnimation(xtpPopupAnimationFade);
    popup->SetShowDelay(3000);
    popup->SetAnimateDelay(500);
    popup->SetTransparency(175);
    popup->SetPopupSize(CSize(kPopupWidth, kPopupHeight));

    pelion::PopupBox start{m_lastPopupPosition.x, m_lastPopupPosition.y, kPopupWidth, kPopupHeight};
    if (m_lastPopupPosition.x == -1 && m_lastPopupPosition.y == -1) {
        const CRect work = XTPMultiMonitor()->GetWorkArea(this);
        start.x = work.right;
        start.y = work.bottom;
    }
    std::vector<pelion::PopupBox> open;
    for (const auto& other : m_popups) {
        if (other->GetPopupState() == xtpPopupStateClosed)
            continue;
        const CPoint at = other->GetPopupPos();
        const CSize size = other->GetPopupSize();
        open.push_back(pelion::PopupBox{at.x, at.y, size.cx, size.cy});
    }
    const pelion::PopupBox placed = pelion::PlacePopup(start, open);
    popup->SetPopupPos(CPoint(placed.x, placed.y));
    popup->AllowMove(FALSE);
    if (popup->Show(this))
        m_popups.push_back(std::move(popup));
    return 0;
}

LRESULT CMainFrame::OnPopupNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_PCN_ITEMCLICK) {
        auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
        if (item != nullptr && item->GetID() == kAlarmTextItem && NamesAnAlarm(item->GetCaption()))
            SwitchMode(3);
        // The pop-up of the item closes in every case.
        for (const auto& popup : m_popups)
            for (int i = 0; i < popup->GetItemCount(); ++i)
                if (popup->GetItem(i) == item)
                    popup->Close();
    } else if (wParam == XTP_PCN_STATECHANGED) {
        auto* control = reinterpret_cast<CXTPPopupControl*>(lParam);
        if (control != nullptr && control->GetPopupState() == xtpPopupStateClosed) {
            // Deleted later: the control is still reporting from its own code.
            const auto found = std::find_if(m_popups.begin(), m_popups.end(),
                                            [&](const auto& popup) { return popup.get() == control; });
            if (found != m_popups.end()) {
                m_closedPopups.push_back(std::move(*found));
                m_popups.erase(found);
                PostMessage(pelion::WM_PELION_REAP_POPUPS);
            }
        }
    } else if (wParam == XTP_PCN_POSCHANGED) {
        if (auto* control = reinterpret_cast<CXTPPopupControl*>(lParam))
            m_lastPopupPosition = control->GetPopupPos();
    }
    return 1;
}

LRESULT CMainFrame::OnReapPopups(WPARAM, LPARAM)
{
    m_closedPopups.clear();
    return 0;
}
