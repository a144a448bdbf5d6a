#pragma once

// The small live view of the camera settings pages: the live video of the camera being set up
// through a tile controller of its own, the stream's sub-windows drawn over it, and motion areas
// edited over the picture with the mouse, either as a grid of cells (a left drag sets the cells it
// covers, a right drag clears them) or as windows that move by their top band and resize by their
// bottom-right corner. The keyboard edits the same lists once the view has the focus
// (CConfigViewer_Keys.cpp). The settings page owns the cell and window lists; the view keeps
// pointers and changes them under their own locks, as the renderer reads them.

#include "platform/mfc/video/VideoWnd.h"
#include "platform/win/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wq {
class IViewerOperator;
struct MotionCellList;
struct MotionWindowList;
struct ViewerRoiList;
} // namespace wq

/**
 * Threads: the user-interface thread, apart from OnSubWindows, which the tile controller calls on
 * a pipeline thread; it changes the sub-window list under the view's lock and the list's own.
 */
class CConfigViewer : public CVideoWnd {
    DECLARE_MESSAGE_MAP()
public:
    /** What a drag edits. */
    enum EditMode : int32_t { kIdle = 0, kPlainPress = 128, kEditCells = 129, kEditWindows = 130 };
    static constexpr UINT_PTR kEditTimer = 51187;
    static constexpr UINT kEditTimerMs = 15;
    /** One entry of the stream's sub-window list: number 0 is the main picture (stream pixels). */
    struct SubWindow {
        uint8_t number = 0;
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool enabled = false;
    };

    /** `viewerOperator` null: the view makes the real tile controller when its window is made. */
    explicit CConfigViewer(std::shared_ptr<wq::IViewerOperator> viewerOperator = nullptr);
    ~CConfigViewer() override;

    BOOL CreateView(CWnd* parent, const RECT& rect, UINT id);

    void EnableEdit(bool on) { m_editAllowed = on; }
    /** The page's cell list (kept by pointer; the page keeps it alive while it is set). */
    void SetMotionGridData(std::shared_ptr<wq::MotionCellList> cells);
    /** Off also forgets the list. */
    void EnableMotionGrid(bool on);
    /** Keeps the list and scales its windows from their reference size to the stream's. */
    void SetMotionWindowData(std::shared_ptr<wq::MotionWindowList> windows);
    void EnableMotionWindows(bool on);
    void ShowOverlayBits(bool on);
    void EnableReadingData();
    void PlayLive(const std::u16string& address, int32_t port, int32_t channel, int32_t subStream);
    void Stop();

    /** The stream's sub-windows (a pipeline thread); -1 when the view's lock cannot be taken. */
    int OnSubWindows(const std::vector<SubWindow>& windows);
    /** The sub-window regions the renderer draws (tests read them under the list's lock). */
    wq::ViewerRoiList& SubWindowRegions() { return *m_subWindows; }
    int32_t GetEditMode() const { return m_editMode; }
    wq::IViewerOperator* GetOperator() const { return m_operator.get(); }

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    /** Keyboard editing: cells - the arrows move a cursor cell (drawn highlighted), Space
     *  switches it; windows - Space picks the next window of the kind being edited, the arrows
     *  move it, Shift and the arrows resize it (a step is a 64th of the picture). */
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    /** The cursor cell of keyboard editing; -1 before the first arrow. */
    int KeyCell() const { return m_keyCell; }

private:
    void KeyCells(UINT key);
    void KeyWindows(UINT key, bool shift);
    void ClearSubWindows();
    void StartEdit();
    void UpdateEdit();
    void EndEdit();
    void UpdateCells();
    void PickWindow();
    void UpdateWindow();
    /** The picture's rectangle in the window and the stream's size. */
    void VideoGeometry(RECT& picture, int32_t& width, int32_t& height) const;

    std::shared_ptr<wq::IViewerOperator> m_operator;
    int32_t m_editMode = kIdle;
    UINT m_mouseFlags = 0;
    CPoint m_pressPoint;
    CPoint m_currentPoint;
    bool m_cellEditing = false;
    bool m_windowEditing = false;
    bool m_editAllowed = false;
    bool m_moving = false;
    bool m_resizing = false;
    RECT m_mainRect{0, 0, 1, 1}; //< the main picture in stream pixels (pipeline thread, under m_lock)
    std::shared_ptr<wq::MotionCellList> m_cells;
    std::shared_ptr<wq::MotionWindowList> m_windows;
    int m_selectedWindow = -1; //< index into the window list
    int m_keyCell = -1;        //< the keyboard's cursor cell, index into the cell list
    RECT m_savedRect{};        //< the selected window's rectangle at the press
    std::unique_ptr<wq::ViewerRoiList> m_subWindows;
    std::mutex m_lock; //< serialises the sub-window handler
    std::function<void()> m_sinkClear; //< cuts the tile controller's slot off this view
};
