#pragma once

// For tests, screenshot tools and layers built on this one (GDI+, the video present path): the
// Qt objects behind windows and bitmaps. Includes Qt; GUI code written against the layer does
// not need it.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <QImage>

class QMenuBar;
class QStyle;
class QWidget;

namespace wq::mfc {

WQ_MFC_API QWidget* WidgetOf(HWND hwnd);
inline QWidget* WidgetOf(const CWnd& wnd) { return WidgetOf(wnd.m_hWnd); }
/** The window's client area in its widget's coordinates (inside its frame, below its menu bar):
 *  where a Qt widget hosted in the window goes. Empty for an unknown window. */
WQ_MFC_API QRect ClientAreaOf(HWND hwnd);
/** The window as it looks now, with its children, drawn off-screen. */
WQ_MFC_API QImage GrabWindow(HWND hwnd);
/** The pixels of a bitmap (a copy); null image for an unknown handle. */
WQ_MFC_API QImage BitmapImage(HBITMAP bitmap);
/** A bitmap made from an image. */
WQ_MFC_API HBITMAP BitmapFromImage(const QImage& image);
/** The surface a DC paints on right now (the widget in a paint, a bitmap, an off-screen copy),
 *  with the offset of the DC's logical (0,0) on it; null for an unknown DC. */
WQ_MFC_API QPaintDevice* DcDevice(HDC dc, QPoint* offset);
/** Shows `menu` as a top-level window's menu bar in `bar`, a Qt menu bar that a layer built on
 *  this one keeps and places in the window (inside its client area, which it does not shrink).
 *  The bar then works as SetMenu's does: clicks drop its menus down, Alt, F10, the arrows,
 *  Enter, mnemonics and Escape reach it from the keyboard, the window hears the menu loop
 *  (WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR) and chosen commands come to it as
 *  WM_COMMAND; changes to the menu show soon after. The window does not own the bar or the menu;
 *  GetMenu does not report it. A null bar or menu ends it. FALSE for a child or unknown window
 *  or a bad menu. */
WQ_MFC_API BOOL ShowMenuIn(HWND hwnd, QMenuBar* bar, HMENU menu);
/** A new instance of the style the layer's controls are drawn in (the program's; a layer that
 *  styles windows of its own makes them from it, so that they show their focus the same way).
 *  The caller owns it. */
WQ_MFC_API QStyle* NewLayerStyle();
/** Told of a part a control makes only when it is first needed (a date picker's drop-down
 *  calendar, made at its first drop-down rather than with the picker), after it is made and
 *  before it shows: whatever gave the control its look gives it to the part, so that the part
 *  looks as it would had it been made with the control. */
using LatePartHook = void (*)(QWidget* control, QWidget* part);
/** Sets the one hook (null: none); the GUI thread only. */
WQ_MFC_API void SetLatePartHook(LatePartHook hook);

} // namespace wq::mfc
