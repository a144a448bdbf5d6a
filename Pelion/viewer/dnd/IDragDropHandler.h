#pragma once

// What a cell does with the drags of its windows: it is the drop target its viewer window (and
// map view) forward to, and it starts the drags of its viewer and of its viewer's regions.
// User-interface thread.

#include "platform/mfc/OleDragDrop.h"

#include <string>

struct ViewerRoi;

class IDragDropHandler {
public:
    /** The effect a drag entering the window would have (DROPEFFECT_*). */
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) = 0;
    /** True when something was dropped. */
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) = 0;
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) = 0;
    /** Drags this cell's viewer (to swap or copy it). */
    virtual void StartDrag() = 0;
    /** Drags a region of the viewer; null does nothing. */
    virtual void OnDragRegion(const ViewerRoi* region) = 0;
    /** A payload of the transfer format given without a drag (the keys' way to what a drag
     *  brings): does what its drop does. */
    virtual void OnDropText(const std::u16string& /*payload*/) {}

protected:
    ~IDragDropHandler() = default;
};
