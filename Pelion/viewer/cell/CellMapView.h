#pragma once

// The map a map cell shows. The viewer library does not link the browser: the program registers
// a maker that builds the map view, and a cell without one keeps only the map's address.
// User-interface thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/mfc/Wnd.h"

class CMapOperation;
class IDragDropHandler;
class IViewerEventHandler;

class ICellMapView {
public:
    virtual ~ICellMapView() = default;
    /** The map's child window (destroyed with this object). */
    virtual CWnd* Window() = 0;
    /** Stops what the map showed and opens the address. */
    virtual void Open(const std::u16string& url) = 0;
    /** Stops loading and leaves the list of views that receive state changes. */
    virtual void Stop() = 0;
    /** What resolves, opens and drags the map's items (null: the items stay plain page elements). */
    virtual void SetMapHost(CMapOperation* host) = 0;
    /** Drags out of the page and drops onto it. */
    virtual void SetLinksActive(bool active) = 0;
};

/** Builds a map view as a child of the cell over the rectangle; drops and page clicks go to the
 *  two listeners. Null when the view cannot be made. */
using CellMapViewMaker = std::function<std::unique_ptr<ICellMapView>(CWnd* parent, const RECT& rect,
                                                                     IDragDropHandler* drops, IViewerEventHandler* page)>;
/** Set once when the program starts (an empty function: cells keep only the address). */
void SetCellMapViewMaker(CellMapViewMaker maker);
