/*
 * Gives window code the Win32 vocabulary as plain data: records that messages point to, handle
 * types, and the numbers for messages, styles, notifications and drawing. A message carries two
 * integers, wParam and lParam, so the small packing functions at the top put two 16-bit halves
 * into one of them and take them out again with the right sign. Handles are pointers to structs
 * without a body here, which lets the compiler tell an icon from a menu. Many constants share a
 * value and get their meaning from the message, control class or field they appear in, so read a
 * number together with its context. Nothing here holds state.
 */
#pragma once

// Plain value types, handles and numbers of the window, GDI and control interfaces that the GUI
// code is written with. No Qt here: code written against the layer compiles without it.

#include "platform/afx/AfxTypes.h"
#include "platform/win/GdiTypes.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

using COLORREF = DWORD;

// Packs red into the lowest byte, then green, then blue: RGB(255, 128, 0) is 0x000080FF, the
// reverse of the usual web notation. Arguments are masked and not clamped, so 300 becomes 44. The
// top byte stays 0.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The three getters undo RGB() by shifting and keeping one byte: for 0x000080FF they give 255, 128
// and 0. The top byte is ignored.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// RGB() leaves the top byte 0, so it cannot produce this value. Compare with it before splitting a
// colour, because the getters would return 255 three times, which looks like white.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// The first argument lands in the low 16 bits. For WM_COMMAND that is the control's ID and the
// second is the notification: MAKEWPARAM(5, EN_CHANGE) is 0x03000005.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// The detour through int32_t extends the sign where LPARAM is wider than 32 bits: MAKELPARAM(0,
// 0x8000) is a negative number. Take the halves out again with the word functions instead of
// comparing the whole value with an unsigned one.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<int32_t>(MAKELONG(lo, hi))); }
// The cast to int16_t restores the sign, which a bare LOWORD loses: a low word of 0xFFF6 is -10,
// not 65526. Negative coordinates are normal, for instance while the mouse is captured and left of
// the window, or on a monitor left of the origin.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(l))); }
// As above for the high word: the lParam 0x0014FFF6 holds x = -10 and y = 20.
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(l))); }

/** Opaque handles. GDI objects, device contexts, menus, icons and modules are numbers that lead to
 *  objects of the layer; a handle that was deleted is refused by the calls that take it. */
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
// A struct of its own keeps icons from converting to GDI objects without a cast. Pens, brushes,
// fonts, bitmaps and regions are in contrast one type, so the compiler does not notice when one is
// passed for another; the same holds for icons and cursors.
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HMENU__;
using HMENU = HMENU__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HTHEME__;
using HTHEME = HTHEME__*;

// Counts the terminating zero, so a face name has room for 31 UTF-16 units.
constexpr int LF_FACESIZE = 32;

/** A font description; heights are logical units (pixels): negative = character height, positive
 *  = cell height, 0 = default. */
struct LOGFONTW {
    // For a size in points the usual formula is -(points * LOGPIXELSY / 72): 9 points at 96 dots
    // per inch give -12. The minus sign matters, since +12 asks for a cell of 12 pixels including
    // the internal leading and so yields smaller letters.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;   //< tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;       //< 400 normal, 700 bold
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;

// The heights are related: tmHeight is tmAscent plus tmDescent, and tmInternalLeading lies inside
// the ascent. A font asked for with lfHeight -12 and an internal leading of 3 therefore has a
// tmHeight of 15. tmExternalLeading lies outside tmHeight and is added between lines.
struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // The distance between rows in bytes, padding included, so step through rows with it and not
    // with the width. With rows padded to 16 bits, 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct ICONINFO {
    // TRUE for an icon, FALSE for a cursor; the hotspot has a meaning for a cursor alone.
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

// What a window is created with, handed over by WM_NCCREATE and WM_CREATE through lParam. The
// members run in the reverse of the usual order, height before width and y before x, so an
// initialiser list written as x, y, width, height would swap them silently.
struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, unlike dwExStyle: a WS_POPUP window has the top bit set and so a negative number
    // here. Test bits with & and do not compare by size.
    LONG style;
    const WCHAR* lpszName;
    const WCHAR* lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCTW*;

/** WM_STYLECHANGED's lParam: the styles before and after (wParam GWL_STYLE or GWL_EXSTYLE). */
struct STYLESTRUCT {
    // The bits that changed are styleOld ^ styleNew; wParam must be looked at first, because the
    // same bit means different things in the normal and the extended style.
    DWORD styleOld;
    DWORD styleNew;
};

// The common head of WM_NOTIFY records. A control's own record must start with it, since the
// receiver reads lParam as an NMHDR first and casts to the larger type once hwndFrom or idFrom and
// code tell which it is.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;
// the common controls' mouse notifications (WM_NOTIFY with an NMHDR or a control's own record)
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
// These codes are negative numbers stored unsigned: this one is 0xFFFFFFFD. Compare them as UINT,
// because a wider signed -3 is a different value.
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4); //< Enter pressed in the control
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);

// Tells an owner-drawn item's parent what to paint. itemAction holds ODA_ bits for why it is
// asked, itemState holds ODS_ bits for how the item should look, and rcItem bounds the item within
// hDC.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The receiver answers by writing itemWidth and itemHeight. The record has no window handle, so
// the control is recognised by CtlType and CtlID.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// ---- window messages ------------------------------------------------------------------------
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
// The length leaves out the terminating zero, while the size passed with WM_GETTEXT includes it.
// For a text of 5 units the answer is 5 and the buffer must hold 6.
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_QUERYDRAGICON = 0x0037; //< the icon a minimised window shows while dragged
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
// lParam is the pointer's place on the screen, or -1 as a whole when the keyboard asked for the
// menu. Check for that before splitting it, as the halves would read as the valid point (-1, -1).
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_STYLECHANGED = 0x007D;
/** A window's icon, by size (wParam ICON_SMALL or ICON_BIG; lParam the icon, not owned): the
 *  previous one of that size is answered. */
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr WPARAM ICON_SMALL2 = 2; //< WM_GETICON: the small icon
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
// The low word of wParam is the ID and the high word the notification; lParam is the control's
// window, or 0 from a menu. The null lParam is what separates a menu choice from a BN_CLICKED,
// whose code is 0 too.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
// The parent answers with the brush for the control's background, and sets text and background
// colours on the device context in wParam.
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
// Differs from the other mouse messages in that lParam holds screen coordinates, not client ones.
// The high word of wParam is the signed turn: 0xFF88 is -120, one notch towards the user.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
// a window's keyboard cues: focus marks and mnemonic underlines hidden until the keys are used
constexpr UINT WM_QUERYUISTATE = 0x0129;
// A set bit means hidden, so 0 is the state in which both focus marks and underlines are drawn.
constexpr UINT UISF_HIDEFOCUS = 0x1;
constexpr UINT UISF_HIDEACCEL = 0x2;
// the multi-document client's messages (MDIFrameWnd.h)
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WA_INACTIVE = 0;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_BUTTON = 0x2000;
constexpr LRESULT MNC_IGNORE = 0;
// Goes into the high word of the answer to WM_MENUCHAR, with the item's position in the low word:
// executing item 3 is 0x00020003.
constexpr LRESULT MNC_EXECUTE = 2;
constexpr UINT WM_PRINTCLIENT = 0x0318;
/** Sent back to a control by its parent: the notification codes a control sends in WM_COMMAND
 *  and WM_NOTIFY, offered to the control itself first ("reflection"). */
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// mouse key state in wParam of the mouse messages
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

// WM_SIZE types
constexpr UINT SIZE_RESTORED = 0;
// Comes with a client size of 0 by 0, so layout code should look at the type before dividing by,
// or storing, the new size.
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// WM_NCLBUTTONDOWN hit-test codes
constexpr WPARAM HTCLIENT = 1;
constexpr WPARAM HTCAPTION = 2;

// virtual keys
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;

// ---- window styles --------------------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000; //< a top-level window's; WS_GROUP's bit on a child
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000; //< a top-level window's; WS_TABSTOP's bit on a child
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
// WS_BORDER and WS_DLGFRAME together. Test it as (style & WS_CAPTION) == WS_CAPTION; a test for
// nonzero also accepts a window that has just a border.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
// WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX in one number.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;

// dialog template styles
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;

// static control styles
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_ETCHEDFRAME = 0x12;
constexpr DWORD SS_OWNERDRAW = 0xD;
// The kind of a static control is a number in the low five bits, not a set of flags: SS_ICON is 3,
// the bits of SS_CENTER and SS_RIGHT. Mask first and then compare: 0x103 & 0x1F is 3, an icon with
// SS_NOTIFY.
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;
constexpr DWORD SS_SUNKEN = 0x1000;

// button styles
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
// Buttons work the same way: BS_GROUPBOX is 7 and contains the bits of BS_CHECKBOX, so (style &
// BS_TYPEMASK) must be compared with ==.
constexpr DWORD BS_TYPEMASK = 0xF;

// edit styles
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// combo box styles
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
// Has the bits of both CBS_SIMPLE and CBS_DROPDOWN; compare the low two bits as a number to tell
// the three kinds apart.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x20; //< each item measured by the parent as it is added
constexpr DWORD CBS_AUTOHSCROLL = 0x40;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;

// list box styles
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;

// progress bar and slider styles
constexpr DWORD TBS_HORZ = 0x0;
constexpr DWORD TBS_VERT = 0x2;
constexpr DWORD PBS_SMOOTH = 0x1;

// ---- control notifications (high word of wParam of WM_COMMAND) -------------------------------
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
// Sent before the changed text is shown, whereas EN_CHANGE follows after.
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
// Equal to CBN_SELCHANGE, as LBN_DBLCLK is to CBN_DBLCLK. The code alone does not tell which kind
// of control sent it; decide by the control's ID or window.
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT STN_CLICKED = 0;

// ---- control messages -----------------------------------------------------------------------
constexpr UINT EM_GETSEL = 0x00B0;
// wParam is the start and lParam the end, exclusive. 0 and -1 select the whole text, and a start
// of -1 removes the selection.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7; //< scrolls the caret into view
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_SHOWBALLOONTIP = 0x1503;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
// Without the terminating zero, so a buffer for CB_GETLBTEXT needs one unit more.
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
// Matches items that begin with the text, while CB_FINDSTRINGEXACT compares the whole item. wParam
// is the item after which the search starts, and -1 searches from the top.
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_SETITEMHEIGHT = 0x0153; //< wParam: the item, -1 the selection field
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F; //< the list's width: at least the box's
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160; //< wParam: the list's least width in pixels
// Also the answer of CB_GETCURSEL when nothing is selected, so check for it before using the
// result as an index. Item data of -1 cannot be told from a failure.
constexpr int CB_ERR = -1;

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr int LB_ERR = -1;

// Messages from WM_USER upwards belong to the control class: this number is also TBM_GETRANGEMAX,
// and PBM_GETPOS is also TBM_SETRANGEMAX. Sent to the wrong kind of control, they mean something
// else.
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETPOS = WM_USER + 8;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
// The position is in lParam, and wParam says whether to redraw; a progress bar's PBM_SETPOS takes
// its position in wParam.
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;

// scroll codes of WM_HSCROLL / WM_VSCROLL
constexpr UINT SB_THUMBTRACK = 5;
// Marks the end of a scroll action and brings no position. SB_THUMBTRACK does bring one, in the
// high word of wParam, which limits it to 16 bits.
constexpr UINT SB_ENDSCROLL = 8;

// ---- owner draw -----------------------------------------------------------------------------
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODA_SELECT = 2;
constexpr UINT ODA_FOCUS = 4;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_NOACCEL = 0x0100;
constexpr UINT ODS_NOFOCUSRECT = 0x0200; //< the window hides its focus marks (no key moved the focus yet)

// ---- dialog results and message boxes -------------------------------------------------------
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
// Labels share this ID, so it cannot be used to find one of them. In the 16-bit ID half of
// WM_COMMAND it reads as 0xFFFF, not -1.
constexpr int IDC_STATIC = -1;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
// A message box style is three numbers side by side: 0x124 has the buttons 4 (MB_YESNO) under
// MB_TYPEMASK, the icon 0x20 (MB_ICONQUESTION) under this mask, and 0x100 for the second default
// button. MB_ICONWARNING contains the bits of two other icons, so compare after masking.
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_TOPMOST = 0x40000;

// ---- ShowWindow, SetWindowPos, RedrawWindow -------------------------------------------------
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

/** WM_GETMINMAXINFO: the maximised size and place and the smallest and largest sizes the user
 *  can give a top-level window (window sizes, frame included). */
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

/** GetWindowPlacement/SetWindowPlacement: the show state and the restored rectangle. */
struct WINDOWPLACEMENT {
    // The caller sets this to sizeof(WINDOWPLACEMENT) before passing the record.
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// The SWP_NO flags switch parts off: with flags 0 a call moves, resizes and reorders the window at
// once, so leave out no flag whose arguments are not meant.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
// SetWindowPos's place in the order of windows: HWND_TOP is the null handle
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<intptr_t>(1));
// These handles are markers for a place in the order and lead to no window. A cast from an integer
// is not allowed in a constexpr, hence the inline constants.
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr UINT RDW_INVALIDATE = 0x0001;
// Takes effect together with RDW_INVALIDATE, as it adds erasing to the area being invalidated.
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;

constexpr UINT LWA_COLORKEY = 0x1;
constexpr UINT LWA_ALPHA = 0x2;

// ---- system colours -------------------------------------------------------------------------
constexpr int COLOR_WINDOW = 5;
// An index into the system colours, not a colour; used as a COLORREF, 8 would be a very dark red.
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

// ---- GDI ------------------------------------------------------------------------------------
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// The third byte is the truth table of the operation, with 0xF0 for the brush, 0xCC for the source
// and 0xAA for the target: SRCAND is 0xCC & 0xAA = 0x88 and SRCPAINT 0xCC | 0xAA = 0xEE. Used in
// turn, SRCAND with a mask and SRCPAINT with the picture draw a shape with a transparent surround.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
// The first region minus the second, so here the order of the two matters.
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// Zero is failure, while NULLREGION is a success with an empty result; a nonzero answer does not
// mean that there is something to draw.
constexpr int RGN_ERROR = 0;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;

// DrawEdge
constexpr UINT BDR_RAISEDOUTER = 0x1;
constexpr UINT BDR_SUNKENOUTER = 0x2;
constexpr UINT BDR_RAISEDINNER = 0x4;
constexpr UINT BDR_SUNKENINNER = 0x8;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
// An edge is one outer and one inner line. Opposite directions, sunken outside and raised inside
// (2 | 4 = 6), look like a groove.
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT BF_RECT = 0xF;
