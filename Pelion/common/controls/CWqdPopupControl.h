#pragma once

// The corner notice that a recorder is about to restart its service, reboot or shut down, with a
// countdown, and the one manager that places the notices (each new one above those still open,
// or where the user last dragged one), owns them and deletes each when it has closed.
// User-interface thread only.

#include "TarselKernel/elements/KernelTags.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"

#include <optional>
#include <vector>

class CWqdPopupControl : public CXTPPopupControl {
public:
    static constexpr UINT_PTR kNoTimer = static_cast<UINT_PTR>(-1);
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 130;

    CWqdPopupControl();
    ~CWqdPopupControl() override;

    void SetNotice(const wq::RPCNotifyTag& notice, UINT_PTR timerId);
    int RemainingSeconds() const { return m_seconds; }
    UINT_PTR TimerId() const { return m_timerId; }
    /** The sentence the notice shows now. */
    CString Text() const;
    /** "restart service", "reboot system" or "shutdown system" (translated) for the action;
     *  empty for any other. */
    static CString ActionText(const CString& action);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildItems();
    void BuildTextItem();

    CXTPPopupItem* m_text = nullptr; //< owned by the control
    UINT_PTR m_timerId = kNoTimer;
    int m_seconds = 0;
    wq::RPCNotifyTag m_notice;
};

class CWqdPopupManager : public CWnd {
public:
    static CWqdPopupManager& GetInstance();
    ~CWqdPopupManager() override;

    /** Copies the notice into the control, which becomes the one being placed. */
    void SetNotice(CWqdPopupControl* popup, const wq::RPCNotifyTag& notice, UINT_PTR timerId);
    /** Places the notice being placed (its bottom-right corner) above every open notice it would
     *  cover, starting from the remembered position or the toolkit's own. */
    void PlaceNotice(int cx, int cy);
    /** Makes, places and shows a notice for the recorder's action (what the main frame does for
     *  each announcement); the manager owns it until it has closed. Unless the operator has
     *  moved one, notices stack up from `corner` (their bottom-right corner; the toolkit's own,
     *  at the primary work area's, when none is given). */
    CWqdPopupControl* ShowNotice(const wq::RPCNotifyTag& notice, std::optional<CPoint> corner = std::nullopt);
    size_t OpenCount() const { return m_popups.size(); }
    const std::vector<CXTPPopupControl*>& Popups() const { return m_popups; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWqdPopupManager() = default;
    /** The hidden window that parents the notices: made for the first notice, destroyed once the
     *  last one has gone, so that no window outlives the program's windows. */
    void EnsureWindow();
    void Forget(CXTPPopupControl* popup);

    std::vector<CXTPPopupControl*> m_popups;
    CXTPPopupControl* m_placing = nullptr;
    CPoint m_position{-1, -1};
    UINT_PTR m_nextTimer = 0;
};
