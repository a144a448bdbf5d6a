#pragma once

// The pop-up control: a small notice window at the edge of the screen. Show() opens it at its
// position (its bottom-right corner; by default the bottom-right corner of the work area), it
// expands (slides up or fades in) over the animation delay, stays for the show delay (longer
// while the pointer is over it), collapses and closes. Each change of state is reported to the
// owner given to Show() as XTPWM_POPUPCONTROL_NOTIFY with XTP_PCN_STATECHANGED; a clicked item
// as XTP_PCN_ITEMCLICK; a move by the user (AllowMove) as XTP_PCN_POSCHANGED. A closed pop-up
// has no window and may be shown again or deleted by its owner.
//
// Thread: the GUI thread. The animation runs on Qt timers, so a derived class has every window
// timer identifier to itself.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/popup/CXTPPopupItem.h"

#include <memory>

enum XTPPopupAnimation {
    xtpPopupAnimationNone = 0,
    xtpPopupAnimationFade = 1,
    xtpPopupAnimationSlide = 2,
    xtpPopupAnimationUnfold = 3,
};

enum XTPPopupState {
    xtpPopupStateClosed = 0,
    xtpPopupStateExpanding = 1,
    xtpPopupStateShow = 2,
    xtpPopupStateCollapsing = 3,
};

class WQ_TOOLKIT_API CXTPPopupControl : public CWnd {
public:
    CXTPPopupControl();
    ~CXTPPopupControl() override;

    // ---- items (owned)
    CXTPPopupItem* AddItem(CXTPPopupItem* item);
    void RemoveItem(CXTPPopupItem* item);
    void RemoveAllItems();
    int GetItemCount() const;
    CXTPPopupItem* GetItem(int index) const;

    // ---- behaviour
    void SetPopupAnimation(XTPPopupAnimation animation);
    void SetPopupAnimation(int animation) { SetPopupAnimation(static_cast<XTPPopupAnimation>(animation)); }
    XTPPopupAnimation GetPopupAnimation() const;
    void SetShowDelay(UINT delayMs);
    UINT GetShowDelay() const;
    void SetAnimateDelay(UINT delayMs);
    UINT GetAnimateDelay() const;
    /** 255 is opaque. */
    void SetTransparency(BYTE alpha);
    BYTE GetTransparency() const;
    void SetPopupSize(CSize size);
    CSize GetPopupSize() const;
    /** The bottom-right corner; until set, that of the primary work area. */
    void SetPopupPos(CPoint position);
    CPoint GetPopupPos() const;
    void AllowMove(BOOL allow);
    /** Look number of the program's pop-ups; all draw the same here. */
    void SetTheme(int theme);
    void SetBackgroundColor(COLORREF colour);
    void SetFont(HFONT font);

    /** Opens the pop-up; its notifications go to `owner` (null: none). FALSE when it is open. */
    BOOL Show(CWnd* owner);
    /** Collapses an open pop-up (at once with no animation). */
    void Close();
    XTPPopupState GetPopupState() const;
    void RedrawControl();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    /** Draws the background and the items. */
    virtual void DrawPopup(CDC* dc, const CRect& client);
    /** An item was clicked: close items close the pop-up, others are reported to the owner. */
    virtual void OnClick(CXTPPopupItem* item);

private:
    friend class CXTPPopupItem;
    struct Impl;
    void SetState(XTPPopupState state);
    void Step();
    void Finish();
    void Notify(WPARAM code, LPARAM what);
    CXTPPopupItem* ItemAt(CPoint point) const;
    std::unique_ptr<Impl> m_impl;
};
