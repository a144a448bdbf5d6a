#pragma once

// The map view as a pattern cell hosts it: the program registers this maker with the cells
// (SetCellMapViewMaker), so that the viewer library does not link the browser.
// Thread: the user-interface thread.

#include "Pelion/viewer/cell/CellMapView.h"

/** A map view made as a child of the cell over the rectangle, with the two listeners; the cell
 *  gives it its pattern's map host. Null when its window cannot be made. */
std::unique_ptr<ICellMapView> MakeCellMapView(CWnd* parent, const RECT& rect, IDragDropHandler* drops,
                                              IViewerEventHandler* page);
