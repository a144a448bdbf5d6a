#pragma once

// The slotted window pages: a camera with ten window slots, of which the ones in use are listed
// (one row a window) and drawn over the live preview, where the user moves and sizes them. New
// takes the lowest free slot (a slot whose last rectangle is too small to grab gets the default
// one), Del takes the listed row's window out of use; a window picked in the preview is picked in
// the list. The page always holds ten slots, whatever number of records the camera sent: a slot
// beyond them is written as a new record only once it is used. A window the user did not move
// keeps the coordinates its camera stored.
//
// Halden cameras name their windows and give each a trigger level and a sensitivity; DynaColor
// cameras list them by id and have four detection values for all of them.
//
// Thread: the user-interface thread; the preview's renderer reads the windows under their lock.

#include "Pelion/settings/camera/CPageWindowMotion.h"
#include "Pelion/settings/camera/MotionPageRulesB.h"

#include <memory>
#include <vector>

class CXListCtrl;

namespace wq {
class CEleChannelDynaColor;
class CEleChannelHalden;
} // namespace wq

class CPageSlotMotion : public CPageWindowMotion {
    DECLARE_MESSAGE_MAP()

public:
    CPageSlotMotion(UINT templateId, wq::TarselBackground* controller);
    ~CPageSlotMotion() override;

    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;
    /** A moved or resized window marks the page; the window picked in the preview is picked in
     *  the list. */
    void CheckEdits() override;

    // What the buttons and the list do (public for the tests, which press them as a user does).
    /** New: the lowest free slot's window in use; with ten in use a box says no more can be added. */
    void OnNewWindow();
    /** Del: the selected row's window out of use (the page is modified even without a row). */
    void OnDeleteWindow();
    /** A row picked: its window the selected one, its values shown. */
    void SelectRow(int row);
    CXListCtrl& List() { return *m_list; }
    /** The number of windows in use. */
    int WindowsInUse();

protected:
    /** The slots of a load: padded to ten with slots out of use, the first in use selected. */
    void ShowSlots(std::vector<wq::MotionWindow> windows);
    /** Whether the slot's rectangle is to be written: the user moved it or the page placed it. */
    bool PlaceSlot(size_t slot, const wq::MotionWindow& window) const;
    /** After a save: the windows' flags cleared and the copy taken again. */
    void KeepSlotsAsSaved();
    void RefreshWindowList();
    /** The slot of a list row; -1 for none. */
    int SlotOfRow(int row) const;
    /** The column's title and a row's text. */
    virtual CString ColumnTitle() const = 0;
    virtual CString RowText(const wq::MotionWindow& window) const = 0;
    /** What a new window's default square is measured in (empty: none can be placed). */
    virtual pelion::settings::FrameSize CameraFrame() const = 0;
    /** The name a new window in the slot gets (Halden names them). */
    virtual void NameNewWindow(wq::MotionWindow&, int) {}
    /** The page's values of the selected window. */
    virtual void ShowWindowValues(const wq::MotionWindow&) {}
    virtual bool RowsRenamed() const { return false; }
    /** Whether the values group is usable: a window in use and an editable page. */
    void EnableValues();

    pelion::settings::FrameSize m_defaultFrame = pelion::settings::motion::kSlotPageFrame;
    std::vector<bool> m_placed; //< by slot: the page gave the window its rectangle

private:
    std::unique_ptr<CXListCtrl> m_list;
    bool m_refreshing = false;

protected:
    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

/** Halden: named windows with a trigger level and a sensitivity each, in a 320 x 240 frame. */
class CPageHaldenMotion : public CPageSlotMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHaldenMotion(wq::TarselBackground* controller = nullptr);
    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;
    /** The end of an in-place rename of a row: a name another window has (any case) is refused. */
    LRESULT OnRenameEnd(WPARAM row, LPARAM column);

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

    CString ColumnTitle() const override;
    CString RowText(const wq::MotionWindow& window) const override;
    pelion::settings::FrameSize CameraFrame() const override { return pelion::settings::motion::kHaldenCameraFrame; }
    void NameNewWindow(wq::MotionWindow& window, int slot) override;
    void ShowWindowValues(const wq::MotionWindow& window) override;
    bool RowsRenamed() const override { return true; }

private:
    /** The records as loaded: a slot is written into its own record, the rest kept. */
    std::vector<wq::CEleChannelHalden_motion_group> m_groups;
};

/** DynaColor: windows listed by id, and four detection values within the profile's limits. */
class CPageDynaColorMotion : public CPageSlotMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageDynaColorMotion(wq::TarselBackground* controller = nullptr);
    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    /** An edit left: a bad value (no digits, outside the limits) becomes the upper limit, while the
     *  limits are known. */
    void CheckLimitEdit(int edit);

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool OnValidatePage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString ColumnTitle() const override;
    CString RowText(const wq::MotionWindow& window) const override;
    pelion::settings::FrameSize CameraFrame() const override { return m_cameraFrame; }

private:
    /** The limits of value i, when the profile gave them. */
    struct Limits {
        int low = 0;
        int high = 0;
        bool known = false;
    };
    Limits m_limits[4];
    pelion::settings::FrameSize m_cameraFrame;
    std::vector<wq::CEleChannelDynaColor_motion_window> m_records;
};
