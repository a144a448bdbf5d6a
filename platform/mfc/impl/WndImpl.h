#pragma once

// Inside the layer only: the per-window record behind an HWND and the widgets that carry it.

#include "platform/mfc/Wnd.h"
#include "platform/win/WinMessages.h"

#include <QEvent>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRegion>
#include <QWidget>

class QScrollBar;

#include <memory>

namespace wq::mfc::detail {

enum class WndKind {
    Window,   //< a plain window (registered classes, dialogs)
    Dialog,
    Static,
    Button,   //< push, default push, check box, radio button
    GroupBox,
    OwnerDrawButton,
    Edit,
    MultiEdit,
    ComboBox,
    ListBox,
    Progress,
    Slider,
    DateTime,
    IpAddress,
    Tab,
    ListView,
    Header,
    TreeView,
    Spin,
    RichEdit,
};

class WndImpl;

/** What the widget of a window offers the window: its default behaviour for the event being
 *  translated, and the messages of its control kind. One subclass per control kind
 *  (impl/controls/). */
class Bridge {
public:
    virtual ~Bridge() = default;
    virtual QWidget* Widget() = 0;
    /** Runs the widget's own handling of `event` (the default processing of a message). */
    virtual bool CallBase(QEvent* event) = 0;
    /** Hands an event that is no window message to the widget's own handling. */
    virtual bool PassOn(QEvent* event) = 0;
    /** Control messages (CB_*, EM_*, WM_SETTEXT...) of the kind; false when not one of them. */
    virtual bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    /** The kind's own part of the default processing of a window message (a drawn control's
     *  paint and clicks, its dialog code); false leaves the message to the common part. */
    virtual bool DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    /** The kind's answer to WM_GETDLGCODE: the keys it keeps from the dialog manager (`key` is
     *  the key being asked about, 0 for none). */
    virtual LRESULT DialogCode(WPARAM key) const;
    /** True when clicks on the window's own area go on to what lies beneath it (a static
     *  without SS_NOTIFY, a group box); the windows inside it still take their own input. */
    virtual bool PassesClicks() const { return false; }
    /** True when Qt draws the control; false for the kinds the layer draws itself. */
    virtual bool Native() const { return true; }
    /** The widget its paint DCs draw on: the window's own, or the part of it that paints (a
     *  scroll area's viewport that covers it whole). */
    virtual QWidget* PaintSurface() { return Widget(); }
    /** Paints the control's own look into an image at `offset` (the default WM_PAINT into a DC). */
    void RenderDefault(QPaintDevice* target, QPoint offset);
    /** Called by the widget's destructor: a widget that goes without DestroyWindow (its Qt parent
     *  was deleted) takes its handle out of the table. */
    void ReleaseRecord();

    WndImpl* impl = nullptr;
    QEvent* current = nullptr;  //< the event being translated
    UINT currentMessage = 0;
    bool defaulted = false;     //< its message reached DefWindowProc
    bool inBase = false;
    bool renderingDefault = false; //< RenderDefault: its paints draw Qt's look, not WM_PAINT
    bool painting = false;
    bool keying = false;     //< reading the picture for the colour key
    bool keyPending = false; //< a colour-key update is queued
    bool noContextMenu = false; //< the right click was handled: no WM_CONTEXTMENU follows it
};

class WndImpl final : public wq::win::MessageTarget {
public:
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    /** The window object's class (the layer's record when it has none). */
    const std::type_info& TargetType() const override;

    /** The default processing of every message. */
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    QWidget* Widget() const { return bridge ? bridge->Widget() : nullptr; }
    /** Thickness of the frame drawn round the client area (child controls only). */
    int Border() const;
    /** Height of the menu bar over a top-level window's client area (0 without one). */
    int MenuBarHeight() const { return menuBar && !menuBarHosted && !menuBar->isHidden() ? menuBar->height() : 0; }
    QPoint ClientOrigin() const { return {Border(), Border() + MenuBarHeight()}; }
    QSize ClientSize() const;
    /** Places the scroll bars and tells the window its client size (WM_SIZE) now. */
    void SendSize();
    /** Sends a WM_COMMAND notification to the parent. */
    void Notify(UINT code);
    void ApplyFont();
    /** A top-level window shows its icons in its frame (the small one, the big one for larger
     *  places); a child keeps them only. */
    void ApplyIcons();

    HWND hwnd = nullptr;
    CWnd* wnd = nullptr;                //< the object that receives the messages
    std::unique_ptr<CWnd> ownObject;    //< when no object of the caller subclasses the window
    Bridge* bridge = nullptr;           //< owned by the widget
    WndKind kind = WndKind::Window;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND parent = nullptr;              //< child: parent; pop-up: owner
    HFONT font = nullptr;
    HGDIOBJ ownedFont = nullptr;        //< a dialog's template font
    CString text;
    HICON smallIcon = nullptr;          //< not owned, as the caller keeps it
    HICON bigIcon = nullptr;
    bool destroying = false;
    bool pressed = false;               //< owner-drawn button held down
    bool askingTrackSizes = false;      //< inside its WM_GETMINMAXINFO
    bool shownTold = false;             //< the last WM_SHOWWINDOW it heard said shown
    // top-level windows: the frame size the program asked for and the frame it was sized with,
    // so that a frame the window system reports only once the window shows keeps that size
    QSize wantedFrame;
    QMargins sizedWith;
    // layered windows
    COLORREF colourKey = 0;
    BYTE alpha = 255;
    DWORD layeredFlags = 0;
    QImage layerImage;                  //< where a colour-keyed window paints first
    HRGN region = nullptr;
    // dialogs
    int defId = IDOK;
    bool dialogEnded = false;
    int dialogResult = 0;
    bool modal = false;
    // the menu bar (SetMenu) and the widget that shows it over the client area
    HMENU menu = nullptr;
    bool ownsMenu = false; //< made from its dialog template: destroyed with the window
    QPointer<QWidget> menuBar;
    bool menuBarHosted = false; //< the bar is another layer's, inside the client area (ShowMenuIn)
    HMENU systemMenu = nullptr; //< GetSystemMenu's, made when first asked for; destroyed with the window
    // the window's scroll bars (children of the widget, made when first used)
    QScrollBar* scrollBars[2] = {nullptr, nullptr};

    // What the program drew on the window outside its paint (rubber bands, drag frames, tile
    // highlights): the window's picture after that drawing, shown over what the window paints
    // until the program invalidates the part (InvalidateRect, a new size, hiding). A control
    // that Qt draws changes its picture on its own, so there the drawing lasts one paint.
    QImage keptPicture;
    QRegion keptArea; //< widget coordinates
    /** Keeps the picture of a device context that drew outside a paint over `area`. */
    void KeepPicture(QImage picture, const QRegion& area);
    /** The program invalidated `area` (widget coordinates; empty: the whole window). */
    void DropKeptPicture(const QRegion& area = QRegion());
    /** Draws the kept picture over the paint that just ran in `painted`. */
    void PaintKeptPicture(QWidget* self, const QRegion& painted);
};

/** The room a window's shown scroll bar takes (SB_HORZ: its height, SB_VERT: its width). */
int ScrollBarExtent(const WndImpl* impl, int which);
/** Puts the shown scroll bars along the client area's right and bottom edges. */
void PlaceScrollBars(WndImpl* impl);

/** The record of a live window of this thread, else null. */
WndImpl* ImplOf(HWND hwnd);
/** Layered windows with a colour key: the window's shape becomes its picture without the pixels
 *  of the key, read after each paint (queued, so never inside one). */
void ScheduleColourKey(WndImpl* impl);
void ApplyColourKey(WndImpl* impl);
/** The widget of a live window, else null. */
QWidget* WidgetOf(HWND hwnd);


/** The message being handled on this thread (for CWnd::Default). */
struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
CurrentMessage* Current();

/** Top-level windows that can be sized (a thick frame, or neither pop-up nor child) ask their
 *  program for their track sizes (WM_GETMINMAXINFO) and the widget keeps to them. Called
 *  before WM_CREATE, when the window is shown and when its size changes. */
void ApplyTrackSizes(WndImpl* impl);
/** The WM_SIZE type of the window's state: SIZE_MAXIMIZED, SIZE_MINIMIZED or SIZE_RESTORED. */
UINT SizeType(const WndImpl* impl);

// Window rectangles of top-level windows are frame rectangles (the caption and borders the
// window system draws included), as the program's sizes and saved placements are; the widget's
// size is the client area inside.
/** The frame round a top-level window's client area: what the window system reports for it, or
 *  before it exists the frame of the windows it made so far; none for frameless and child
 *  windows. */
QMargins FrameMargins(const WndImpl* impl);
/** A top-level window's frame rectangle in screen coordinates. */
QRect FrameRect(const WndImpl* impl);
/** Sizes a top-level window so that its frame is `frame`. */
void SetFrameSize(WndImpl* impl, QSize frame);
/** Sizes a top-level window's client area (a dialog's template size); its frame follows. */
void SetClientSize(WndImpl* impl, QSize client);
/** When a window shows, a frame learnt since it was sized keeps the frame size asked for. */
void RefitFrame(WndImpl* impl);
/** A dialog or pop-up (a top-level window with WS_POPUP, or of the dialog class) lies wholly
 *  on its monitor: moved into the monitor's work area when the program places or shows it
 *  partly off it (over an owner at the screen's edge). The window system's own moves (the user
 *  dragging it) are left alone, as are maximised, minimised and full-screen windows, and a
 *  pop-up lying wholly over its owner's window, which goes where the owner is. */
void KeepOnMonitor(WndImpl* impl);

/** Lays the menu bar over the top of the window's widget, across its width. */
void PlaceMenuBar(WndImpl* impl);
/** SC_KEYMENU: the window's menu bar takes the keyboard (Alt or F10: `key` 0), or the item
 *  whose mnemonic `key` is opens; false when the window shows no bar. */
bool KeyMenu(HWND hwnd, WCHAR key);
/** SC_KEYMENU with a space: the window's system menu drops down below its caption, its items
 *  enabled as the window's style and state allow; a chosen command is posted as WM_SYSCOMMAND.
 *  False when the window has no system menu (WS_SYSMENU). */
bool KeySystemMenu(HWND hwnd);

/** The capture window hears that it lost the mouse when Qt let go of its grab. */
void SyncCapture();
/** Releases the capture when the window or one of its descendants holds it. */
void LoseCaptureWithin(HWND hwnd);

/** Base units of a dialog font: average character width and height in pixels. */
QSize DialogBaseUnits(HFONT font);

/** Whether only the layer handles the window's messages: it has no object, or one of a control
 *  class of the layer itself (CStatic, CComboBox...), which handles no message of its own. A
 *  read of such a window (its text, a box's check) has the layer's answer whichever way it is
 *  asked. */
bool OnlyLayerHandles(const WndImpl* impl);

} // namespace wq::mfc::detail
