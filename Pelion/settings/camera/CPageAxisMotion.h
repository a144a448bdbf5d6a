#pragma once

// The motion and tampering page of Axis cameras (the event tab): up to ten named windows over the
// live preview, each including (with its object size, history and sensitivity) or excluding, added,
// deleted and renamed in the page's list, and the camera's tampering alarm. The windows go back to
// the camera in list order, renumbered from 0; a window the user did not move keeps the coordinates
// the camera stored.
//
// Thread: the user-interface thread; the preview's renderer reads the windows under their lock.

#include "Pelion/settings/camera/CPageWindowMotion.h"
#include "TarselKernel/channels/CEleChannelAxis.h"

#include <memory>

class CXListCtrl;

class CPageAxisMotion : public CPageWindowMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageAxisMotion(wq::TarselBackground* controller = nullptr);
    ~CPageAxisMotion() override;

    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;
    /** The edit check: tampering edits and dragged windows mark the page; a window picked in the
     *  preview is picked in the list. */
    void CheckEdits() override;

    // What the buttons, radios and list do (public for the tests, which press them as a user does).
    /** New: a window of the kind being edited; the eleventh is refused. */
    void OnNewWindow();
    /** Del: the window of the list's selected row. */
    void OnDeleteWindow();
    /** A row picked: its window becomes the selected one and the sliders show its values. */
    void SelectRow(int row);
    /** The end of an in-place rename of a row. */
    LRESULT OnRenameEnd(WPARAM row, LPARAM column);
    CXListCtrl& List() { return *m_list; }
    /** Whether the tampering controls differ from the channel's tampering settings. */
    bool IsTamperingModified();

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool OnValidatePage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);

private:
    void RefreshWindowList();
    void ShowValues(int objectSize, int history, int sensitivity);
    /** The window index of a list row; -1 for none. */
    int WindowOfRow(int row) const;
    bool EditingIncluded() const;
    void EnableSliders(bool enable);

    std::unique_ptr<CXListCtrl> m_list;
    wq::CEleChannelAxis* m_axis = nullptr;
    /** The camera's groups as loaded or added, parallel to the windows: an untouched window is
     *  saved with its group's coordinates. */
    std::vector<wq::CEleChannelAxis_motion_group> m_groups;
    pelion::settings::FrameSize m_pageFrame = pelion::settings::motion::kAxisPageFrame;
    bool m_tamperingChanged = false;
    bool m_refreshing = false;
};
