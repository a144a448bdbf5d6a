/*
 * Shows countdown notices, stacks them and disposes of them. ShowNotice fills, places and shows a
 * notice; its WM_CREATE builds the items and starts the timer, whose ticks rebuild the sentence.
 * The toolkit's notifications come back to the manager's window, which deletes a notice once it
 * has closed and, after the last one, posts itself a message to destroy its own window.
 */
#include "Pelion/common/controls/CWqdPopupControl.h"

#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "platform/mfc/Resource.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr UINT kCloseBitmap = pelion::IDB_NOTICE_CLOSE;
constexpr UINT kIconBitmap = pelion::IDB_NOTICE_ICON;
constexpr UINT kTickMs = 1000;

struct ActionName {
    const WCHAR* action;
    const WCHAR* text;
};
constexpr ActionName kActions[] = {
    {u"ServiceRestart", u"@#restart service@@1-100-091117"},
    {u"SystemReboot", u"@#reboot system@@1-100-091117"},
    {u"SystemShutdown", u"@#shutdown system@@1-100-091117"},
};

// The caller owns the returned handle and deletes it after use.
HBITMAP CommonBitmap(UINT id) { return ::LoadBitmapW(pelion::CommonModule(), MAKEINTRESOURCEW(id)); }

} // namespace

// ---- the notice --------------------------------------------------------------------------------

CWqdPopupControl::CWqdPopupControl() = default;

CWqdPopupControl::~CWqdPopupControl() = default;

// Must run before the window is created, because BuildItems reads the timer id and the text during
// WM_CREATE.
void CWqdPopupControl::SetNotice(const wq::RPCNotifyTag& notice, UINT_PTR timerId)
{
    m_notice = notice;
    m_seconds = notice.seconds;
    m_timerId = timerId;
}

// Case is ignored, so "systemreboot" finds the SystemReboot entry.
CString CWqdPopupControl::ActionText(const CString& action)
{
    for (const ActionName& name : kActions)
        if (action.CompareNoCase(name.action) == 0)
            return pelion::Trans(name.text);
    return CString();
}

CString CWqdPopupControl::Text() const
{
    CString text;
    text.Format(pelion::Trans(u"@#%s (%s) is about to %s in %d seconds@@1-100-091117"), m_notice.name,
                m_notice.address, ActionText(m_notice.state), m_seconds);
    return text;
}

// Makes the sentence as a new item each time, at a fixed place; on a tick the caller has to remove
// the old item first, or both would be shown.
void CWqdPopupControl::BuildTextItem()
{
    const CRect place(10, 60, 170, 100);
    m_text = AddItem(new CXTPPopupItem(&place, Text()));
    m_text->SetTextAlignment(DT_CENTER | DT_WORDBREAK);
    m_text->SetHyperLink(FALSE);
    m_text->CalculateHeight();
    SetTheme(3);
    RedrawControl();
}

void CWqdPopupControl::BuildItems()
{
    RemoveAllItems();
    // The items have just been removed, so the old pointer must not reach the next tick's
    // RemoveItem.
    m_text = nullptr;
    const CRect captionPlace(25, 6, 170, 19);
    CXTPPopupItem* caption = AddItem(new CXTPPopupItem(&captionPlace, pelion::Trans(u"@#Notification@@1-100-091117")));
    caption->SetTextAlignment(DT_LEFT);
    caption->CalculateWidth();
    caption->SetHyperLink(FALSE);

    const CRect closePlace(151, 6, 164, 19);
    CXTPPopupItem* close = AddItem(new CXTPPopupItem(&closePlace));
    if (HBITMAP strip = CommonBitmap(kCloseBitmap)) {
        close->SetIcons(strip, RGB(0, 0, 0), xtpPopupItemIconNormal | xtpPopupItemIconSelected | xtpPopupItemIconPressed);
        ::DeleteObject(strip);
    }
    close->SetButton(TRUE);
    close->SetID(XTP_ID_POPUP_CLOSE);

    const CRect iconPlace(7, 6, 20, 19);
    CXTPPopupItem* icon = AddItem(new CXTPPopupItem(&iconPlace));
    if (HBITMAP picture = CommonBitmap(kIconBitmap)) {
        icon->SetIcons(picture, RGB(0, 0, 0), xtpPopupItemIconNormal);
        ::DeleteObject(picture);
    }
    BuildTextItem();
    // With kNoTimer the notice stays without a countdown.
    if (m_timerId != kNoTimer)
        SetTimer(m_timerId, kTickMs, nullptr);
}

LRESULT CWqdPopupControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && m_timerId != kNoTimer && wParam == m_timerId) {
        // The seconds shown lag one tick behind the count: 10, 10, 9, ...
        if (m_text != nullptr)
            RemoveItem(m_text);
        BuildTextItem();
        --m_seconds;
    }
    // Stopped before the base class handles the message, while the window still exists.
    if (message == WM_DESTROY && m_timerId != kNoTimer)
        KillTimer(m_timerId);
    // The base class goes first, so that items are added only to a control whose creation
    // succeeded; -1 from WM_CREATE means it failed.
    const LRESULT result = CXTPPopupControl::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && result != -1)
        BuildItems();
    return result;
}

// ---- the manager -------------------------------------------------------------------------------

CWqdPopupManager& CWqdPopupManager::GetInstance()
{
    // Made on the first call and destroyed at process exit, which is why the destructor has to ask
    // whether the application still exists.
    static CWqdPopupManager manager;
    return manager;
}

namespace {
/** Posted when the last notice has gone: the manager's window follows it. */
const UINT kReleaseWindow = RegisterWindowMessageW(u"CWqdPopupManager.ReleaseWindow");
} // namespace

void CWqdPopupManager::EnsureWindow()
{
    // A hidden window of its own: the parent of every notice and the ear for their news.
    if (GetSafeHwnd() == nullptr)
        CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
}

CWqdPopupManager::~CWqdPopupManager()
{
    // At process exit the windows may already be gone with the application: then the notices are
    // left to the process's end.
    if (QCoreApplication::instance() == nullptr) {
        // The pointers are dropped without deleting the notices, and Detach keeps the base
        // destructor from destroying a window that may be gone.
        m_popups.clear();
        Detach();
        return;
    }
    for (CXTPPopupControl* popup : m_popups)
        delete popup;
    m_popups.clear();
}

void CWqdPopupManager::SetNotice(CWqdPopupControl* popup, const wq::RPCNotifyTag& notice, UINT_PTR timerId)
{
    popup->SetNotice(notice, timerId);
    m_placing = popup;
}

// Positions are bottom-right corners. With an open 170 by 130 notice at (1000, 700), a new one
// starting there overlaps it and moves to y 570, that notice's top; the two then only touch, which
// does not count as overlap.
void CWqdPopupManager::PlaceNotice(int cx, int cy)
{
    if (m_placing == nullptr)
        return;
    // (-1, -1) means that no position has been reported yet. A remembered one replaces the corner
    // ShowNotice was given.
    if (m_position != CPoint(-1, -1))
        m_placing->SetPopupPos(m_position);
    CPoint corner = m_placing->GetPopupPos();
    CRect candidate(corner.x - cx, corner.y - cy, corner.x, corner.y);
    // Each pass that moves lifts the notice above one more open notice: at most one pass per
    // open notice, and one that finds nothing.
    for (size_t pass = 0; pass <= m_popups.size(); ++pass) {
        bool moved = false;
        for (CXTPPopupControl* open : m_popups) {
            if (open == m_placing)
                continue;
            const CPoint at = open->GetPopupPos();
            const CSize size = open->GetPopupSize();
            const CRect taken(at.x - size.cx, at.y - size.cy, at.x, at.y);
            CRect overlap;
            if (overlap.IntersectRect(taken, candidate)) {
                corner.y = taken.top;
                candidate = CRect(corner.x - cx, corner.y - cy, corner.x, corner.y);
                moved = true;
            }
        }
        // A move can land on a notice already checked in this pass, so the search ends only after
        // a pass without moves.
        if (!moved)
            break;
    }
    m_placing->SetPopupPos(corner);
}

CWqdPopupControl* CWqdPopupManager::ShowNotice(const wq::RPCNotifyTag& notice, std::optional<CPoint> corner)
{
    auto* popup = new CWqdPopupControl;
    popup->SetPopupAnimation(xtpPopupAnimationSlide);
    popup->SetShowDelay(10000);
    popup->SetAnimateDelay(500);
    popup->SetTransparency(255);
    popup->SetPopupSize(CSize(CWqdPopupControl::kWidth, CWqdPopupControl::kHeight));
    SetNotice(popup, notice, m_nextTimer++);
    if (corner)
        popup->SetPopupPos(*corner);
    PlaceNotice(CWqdPopupControl::kWidth, CWqdPopupControl::kHeight);
    popup->AllowMove(TRUE);
    // The window must exist before Show, which takes it as the parent.
    EnsureWindow();
    popup->Show(this);
    m_popups.push_back(popup);
    return popup;
}

// Also clears m_placing when it is this notice, so that PlaceNotice cannot use a deleted one.
void CWqdPopupManager::Forget(CXTPPopupControl* popup)
{
    m_popups.erase(std::remove(m_popups.begin(), m_popups.end(), popup), m_popups.end());
    if (m_placing == popup)
        m_placing = nullptr;
}

LRESULT CWqdPopupManager::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kReleaseWindow) {
        if (m_popups.empty()) // a notice shown since the post keeps the window
            DestroyWindow();
        return 0;
    }
    if (message != XTPWM_POPUPCONTROL_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    switch (wParam) {
    case XTP_PCN_ITEMCLICK:
        // A click on any item closes its notice, whatever the item's id; deletion waits for the
        // state change below.
        if (auto* item = reinterpret_cast<CXTPPopupItem*>(lParam); item != nullptr && item->GetPopupControl())
            item->GetPopupControl()->Close();
        break;
    case XTP_PCN_STATECHANGED:
        // Only a closed notice still in the list is deleted, so the manager frees none that it
        // does not own.
        if (auto* popup = reinterpret_cast<CXTPPopupControl*>(lParam);
            popup != nullptr && popup->GetPopupState() == xtpPopupStateClosed &&
            std::find(m_popups.begin(), m_popups.end(), popup) != m_popups.end()) {
            Forget(popup);
            m_placing = nullptr;
            delete popup;
            // Not destroyed here: this window is in the middle of its own message.
            if (m_popups.empty())
                PostMessage(kReleaseWindow);
        }
        break;
    case XTP_PCN_POSCHANGED:
        // Nothing resets this position, so it stays the starting corner for later notices even
        // after this one has closed.
        if (auto* popup = reinterpret_cast<CXTPPopupControl*>(lParam))
            m_position = popup->GetPopupPos();
        break;
    default: break;
    }
    return 1;
}
