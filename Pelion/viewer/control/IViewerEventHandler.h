#pragma once

// What a viewer window tells the cell that holds it (implemented by the cell; user-interface
// thread).

#include <cstdint>

class IViewerEventHandler {
public:
    /** Toggles the maximised cell and focuses it; false without a pattern. */
    virtual bool OnViewerClicked() = 0;
    /** Whether the cell is the maximised one. */
    virtual bool QueryHost() = 0;
    /** The viewer's active alarm count: a non-zero count lights the alarm border. */
    virtual void SetHighlight(int32_t count) = 0;
    virtual void SetSelected(bool selected) = 0;
    /** Closes what the cell shows. */
    virtual void Close() = 0;
    /** Resumes what a hidden cell was doing. */
    virtual void Refresh() = 0;

protected:
    ~IViewerEventHandler() = default;
};
