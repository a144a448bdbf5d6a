#pragma once

// What a cell tells the pattern window that holds it (implemented by the pattern window;
// user-interface thread).

#include <cstdint>

struct ViewerRoi;
class CViewerWndPanel;

class IPatternEventHandler {
public:
    /** The number of the display the pattern is on. */
    virtual int32_t GetDisplayNumber() = 0;
    virtual void OnViewerFocus(int32_t viewerId) = 0;
    virtual void SwapViewers(int32_t viewerId, int32_t otherViewerId) = 0;
    virtual void ToggleMaximize() = 0;
    virtual bool IsMaximized(int32_t viewerId) = 0;
    /** Makes the target cell the region viewer of the source cell's region (a saved viewer being
     *  loaded); false when either number names no cell. The base knows no cells. */
    virtual bool MakeRoiViewer(int32_t targetViewerId, int32_t sourceViewerId, ViewerRoi* region)
    {
        return false;
    }
    /** The pattern's cell showing that viewer number (null: none). */
    virtual CViewerWndPanel* FindCell(int32_t viewerId) { return nullptr; }

protected:
    ~IPatternEventHandler() = default;
};
