/*
 * Builds a small pop-up window for an alarm text and keeps the controls in two lists. Show fills a
 * new control and appends it to the open list or, when that list is full, raises a count that
 * ShowMore writes on the last one. OnNotify takes the toolkit's events: a click closes the pop-up,
 * the change to the closed state moves it to the second list, and Reap destroys what has gathered
 * there. The position an event reports is kept and becomes the start for the next pop-up.
 */
#include "Pelion/app/windows/AlarmNotices.h"

#include "Pelion/app/frame/FrameRules.h"

#include "Pelion/app/frame/PopupPlacement.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"

#include <algorithm>

using wq::ele::Tr;

namespace pelion {

namespace {

constexpr int kAlarmTextItem = 2106;
constexpr int kMoreItem = 2107;
constexpr int kPopupWidth = 220;
constexpr int kPopupHeight = 90;

/** Clicking the text of a pop-up switches to the alarm mode when the text names an alarm: some
 *  text, then " - " and the rest. */
bool NamesAnAlarm(const CString& caption)
{
    // The first hyphen decides. In "Motion - Door" it is at 7 and "Motion" stands before it, so
    // the answer is true; in " - Door" only a space stands before it, which the trimming removes,
    // so the answer is false.
    const int dash = caption.Find(u'-');
    if (dash <= 0)
        return false;
    CString before = caption.Left(dash);
    before.TrimRight();
    return !before.IsEmpty();
}

} // namespace

AlarmNotices::AlarmNotices(CWnd& owner) : m_owner(owner) {}

// Defined here, where the control's header is included: the class header only declares
// CXTPPopupControl, and unique_ptr needs the whole type to delete it.
AlarmNotices::~AlarmNotices() = default;

// Index 0 is the oldest open notice; an index past the end gives null. A closing notice shifts the
// ones after it down by one.
const CXTPPopupControl* AlarmNotices::At(size_t index) const
{
    return index < m_open.size() ? m_open[index].get() : nullptr;
}

void AlarmNotices::Show(const CString& text)
{
    // A site that raises a hundred alarms a second would stack a window a notice over the
    // screen and keep the program making them: a few show, and the newest counts the rest.
    if (m_open.size() >= kShown) {
        ++m_more;
        ShowMore();
        return;
    }
    // The new pop-up becomes the newest and carries no count yet, so the count starts again from
    // zero.
    m_more = 0;
    auto popup = std::make_unique<CXTPPopupControl>();
    const CRect background(0, 0, kPopupWidth, kPopupHeight);
    // The background goes in first, so that the text, the caption and the button lie over it.
    popup->AddItem(new CXTPPopupItem(&background, nullptr, RGB(255, 255, 225)));
    const CRect textRect(20, 30, 200, 100);
    auto* item = popup->AddItem(new CXTPPopupItem(&textRect, text));
    // OnNotify knows a click on the text from a click elsewhere by this id.
    item->SetID(kAlarmTextItem);
    item->SetTextAlignment(0x11); // centred, word-wrapped
    const CRect captionRect(5, 0, 170, 25);
    auto* caption = popup->AddItem(new CXTPPopupItem(&captionRect, Tr(u"@#Alarm Notification@@1-44-090219")));
    caption->SetTextAlignment(0x24);
    caption->SetBold(TRUE);
    const CRect closeRect(200, 2, 218, 20);
    auto* close = popup->AddItem(new CXTPPopupItem(&closeRect));
    close->SetID(XTP_ID_POPUP_CLOSE);
    {
        AppResources resources;
        close->SetIcons(res::IDB_POPUP_CLOSE, 0, xtpPopupItemIconNormal | xtpPopupItemIconSelected | xtpPopupItemIconPressed);
    }
    popup->SetPopupAnimation(xtpPopupAnimationFade);
    // Both delays are in milliseconds: three seconds on show, half a second for the fade.
    popup->SetShowDelay(3000);
    popup->SetAnimateDelay(500);
    popup->SetTransparency(175);
    popup->SetPopupSize(CSize(kPopupWidth, kPopupHeight));

    PopupBox start{m_lastPosition.x, m_lastPosition.y, kPopupWidth, kPopupHeight};
    // -1, -1 means that no position has been reported yet. After the first report the stack starts
    // from the reported place instead of the computed corner.
    if (m_lastPosition.x == -1 && m_lastPosition.y == -1) {
        // Over the frame's part of a wide screen, as the owner shows.
        CRect frame;
        // The rectangle of a minimised window does not tell where the frame sits on the screen, so
        // it is read only while the owner is really on show.
        if (m_owner.IsWindowVisible() && !m_owner.IsIconic())
            m_owner.GetWindowRect(&frame);
        const CPoint corner = NoticeCorner(XTPMultiMonitor()->GetWorkArea(&m_owner), frame);
        start.x = corner.x;
        start.y = corner.y;
    }
    std::vector<PopupBox> open;
    for (const auto& other : m_open) {
        // A control can be closed while it still waits in m_open for its notification; its place
        // counts as free.
        if (other->GetPopupState() == xtpPopupStateClosed)
            continue;
        const CPoint at = other->GetPopupPos();
        const CSize size = other->GetPopupSize();
        open.push_back(PopupBox{at.x, at.y, size.cx, size.cy});
    }
    const PopupBox placed = PlacePopup(start, open);
    popup->SetPopupPos(CPoint(placed.x, placed.y));
    popup->AllowMove(FALSE);
    // Only a pop-up that was shown enters the list. If Show fails, the unique_ptr deletes the
    // control on return and it takes none of the kShown places.
    if (popup->Show(&m_owner))
        m_open.push_back(std::move(popup));
}

void AlarmNotices::ShowMore()
{
    CXTPPopupControl* newest = m_open.empty() ? nullptr : m_open.back().get();
    if (newest == nullptr)
        return;
    CXTPPopupItem* more = nullptr;
    // The count line is made once per pop-up and found again by its id, so the fourth alarm adds
    // "1 more" and the fifth rewrites it to "2 more" in the same item.
    for (int i = 0; i < newest->GetItemCount() && more == nullptr; ++i)
        if (newest->GetItem(i)->GetID() == kMoreItem)
            more = newest->GetItem(i);
    if (more == nullptr) {
        const CRect moreRect(5, 70, 215, 88);
        more = newest->AddItem(new CXTPPopupItem(&moreRect, u""));
        more->SetID(kMoreItem);
        more->SetTextAlignment(0x25); // centred, one line
    }
    CString text;
    text.Format(Tr(u"@#and %d more@@1-44-090219"), m_more);
    more->SetCaption(text);
    newest->RedrawControl();
}

LRESULT AlarmNotices::OnNotify(WPARAM wParam, LPARAM lParam, const std::function<void()>& alarmClicked,
                               const std::function<void()>& reap)
{
    // What lParam points to depends on wParam: an item for a click, the control itself for a
    // change of state or position.
    if (wParam == XTP_PCN_ITEMCLICK) {
        auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
        if (item != nullptr && item->GetID() == kAlarmTextItem && NamesAnAlarm(item->GetCaption()) && alarmClicked)
            alarmClicked();
        // The pop-up of the item closes in every case.
        for (const auto& popup : m_open)
            for (int i = 0; i < popup->GetItemCount(); ++i)
                if (popup->GetItem(i) == item)
                    popup->Close();
    } else if (wParam == XTP_PCN_STATECHANGED) {
        auto* control = reinterpret_cast<CXTPPopupControl*>(lParam);
        if (control != nullptr && control->GetPopupState() == xtpPopupStateClosed) {
            // Deleted later: the control is still reporting from its own code.
            const auto found =
                std::find_if(m_open.begin(), m_open.end(), [&](const auto& popup) { return popup.get() == control; });
            if (found != m_open.end()) {
                // The move leaves an empty pointer in m_open, so the erase on the next line
                // deletes no control. A control that is no longer in m_open is not found, and reap
                // is not called for it again.
                m_closed.push_back(std::move(*found));
                m_open.erase(found);
                if (reap)
                    reap();
            }
        }
    } else if (wParam == XTP_PCN_POSCHANGED) {
        if (auto* control = reinterpret_cast<CXTPPopupControl*>(lParam)) {
            const CPoint at = control->GetPopupPos();
            m_lastPosition = POINT{at.x, at.y};
        }
    }
    return 1;
}

void AlarmNotices::Reap()
{
    m_closed.clear();
}

} // namespace pelion
