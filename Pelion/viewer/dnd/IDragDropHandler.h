#pragma once

// Who starts the drags of a viewer window: the cell that holds it builds the payload (its viewer
// for a swap, a region for a region viewer or a sub-window's channel) and runs the drag.
// User-interface thread.

struct ViewerRoi;

class IDragDropHandler {
public:
    /** Drags this cell's viewer (to swap or copy it). */
    virtual void StartDrag() = 0;
    /** Drags a region of the viewer; null does nothing. */
    virtual void OnDragRegion(const ViewerRoi* region) = 0;

protected:
    ~IDragDropHandler() = default;
};
