#pragma once

// What every motion page shares beyond the camera page frame: its templates' module, the edit
// timer by which it notices what the user did in the preview (the preview changes the page's list
// in place and tells nobody), and the small control helpers of pages whose controls are not rows
// of a field table (their values are compared and written together, as one group of the camera).
//
// The grid pages (CPageGridMotion.h) and the window pages build on this; each page's own rules
// are plain functions (MotionPageRules.h).
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"

class CMotionPage : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kEditTimer = 1;
    static constexpr UINT kEditTimerMs = 100;

    CMotionPage(UINT templateId, uint32_t sections, wq::TarselBackground* controller);
    ~CMotionPage() override;

    void EnableControls(BOOL editable) override;
    /** The edit check the timer runs: what the user changed in the preview marks the page. Public
     *  for the tests, which run it instead of waiting for the timer. It runs too right after each
     *  notification of the page's controls (WindowProc). */
    virtual void CheckEdits() {}
    /** The page's messages; after a control's notification (a click, a changed text or choice,
     *  a slider moved) the edit check runs at once: an edit counts as it is made, not at the
     *  timer's next tick, which a tab switch (it stops the timer) or an Apply right after the
     *  edit would beat. */
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Control helpers, by identifier; nothing for a control the template lacks.
    bool Checked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    bool ItemEnabled(int id) const;
    void SetSliderRange(int id, int low, int high);
    int SliderPosition(int id) const;
    void SetSliderPosition(int id, int position);
    /** Enables or disables every control inside the group box. */
    void EnableGroup(int groupId, bool enable);
    /** The selected item's text of a list; empty when nothing is selected. */
    CString ListText(int id) const;
    int ListSelection(int id) const;
    /** Selects the first item equal to `text` (any case); nothing selected when none is. */
    int SelectListText(int id, const CString& text);
    void FillList(int id, const std::vector<CString>& items);

protected:
    HINSTANCE TemplateModule() const override;
    /** What the timer does while the page is shown, editable or not (before the edit check). */
    virtual void OnPreviewTick() {}
    /** Whether the edit timer runs while the page is shown: by default while it is editable. */
    virtual bool TimerWhileShown() const { return IsEditable() != FALSE; }
    /** Whether hiding the page stops the edit timer (the grid pages keep it). */
    virtual bool TimerStopsOnHide() const { return true; }

    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);

private:
    bool m_checkingEdits = false; //< WindowProc's check is running
};
