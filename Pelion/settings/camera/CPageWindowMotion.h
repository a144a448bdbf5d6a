#pragma once

// The window-type motion pages: rectangular detection windows drawn over the live preview, where
// the user moves them by their title band and resizes them by their corner. The page builds its
// windows from the channel, hands the list to the preview, and notices the user's drags by the
// windows' flags (the preview sets moved or resized; a page's own controls switch enabled or the
// kind), compared with a copy taken when the list was built or last saved.
//
// A save writes only the windows the user moved or resized; the others keep the coordinates the
// camera stored (MotionPageRules.h). After a save the copy is taken again, so that a later drag
// is seen again.
//
// Thread: the user-interface thread; the preview's renderer reads the list under its lock.

#include "Pelion/settings/camera/CMotionPage.h"
#include "Pelion/settings/camera/MotionPageRules.h"

#include <memory>
#include <vector>

class CPageWindowMotion : public CMotionPage {
    DECLARE_MESSAGE_MAP()

public:
    CPageWindowMotion(UINT templateId, uint32_t sections, wq::TarselBackground* controller);
    ~CPageWindowMotion() override;

    wq::MotionWindowList& Windows() { return *m_windows; }
    /** A copy of the shown windows, taken under the list's lock. */
    std::vector<wq::MotionWindow> WindowsNow();
    /** The comparison check: a window moved, resized, switched or changed in kind marks the page
     *  (skipped while it is modified already, unless the page compares its other values too). */
    void CheckEdits() override;
    bool WindowsChanged() const { return m_windowsChanged; }

protected:
    /** The shown list and the copy become these windows; the preview gets the list (not switched
     *  on: that happens when the page is shown). */
    void ShowWindows(std::vector<wq::MotionWindow> windows);
    /** Hands the list to the preview again after the page changed it (not switched on). */
    void RefreshPreview();
    /** After a save: the drags are written, the flags cleared and the copy taken again. */
    void KeepWindowsAsSaved();
    /** Sets a window's `enabled` (the first of that id, any case) under the list's lock. */
    void SwitchWindow(const CString& id, bool enabled);
    /** The first window of that id (any case), copied under the lock; false when none has it. */
    bool WindowOf(const CString& id, wq::MotionWindow& window);
    /** Until the preview knows its picture's size it keeps the windows in the page's frame (and
     *  draws them so): the list is handed over again until the preview has rescaled it. */
    void OnPreviewTick() override;
    bool TimerWhileShown() const override { return true; }
    /** Whether the check runs while the page is modified already. */
    virtual bool ChecksWhileModified() const { return false; }
    /** The check found every window as loaded (the Sony page compares its other values then). */
    virtual void OnWindowsUnchanged() {}

    std::vector<wq::MotionWindow> m_reference;
    bool m_windowsChanged = false;

private:
    std::shared_ptr<wq::MotionWindowList> m_windows;
    bool m_awaitingPicture = false; //< the windows are still in the frame they were built in
};
