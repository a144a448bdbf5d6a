#pragma once

// The map view as a pattern cell hosts it: the program registers this maker with the cells
// (SetCellMapViewMaker), so that the viewer library does not link the browser.
// Thread: the user-interface thread.

#include "Pelion/viewer/cell/CellMapView.h"

class CMapOperation;

/** A map view made as a child of the cell over the rectangle, with the two listeners and the
 *  main view's map operation (null: items are not resolved); null when its window cannot be made. */
std::unique_ptr<ICellMapView> MakeCellMapView(CWnd* parent, const RECT& rect, IDragDropHandler* drops,
                                              IViewerEventHandler* page, CMapOperation* operation);
