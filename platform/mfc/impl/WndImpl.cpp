// The record behind every window handle of the layer: its window procedure entry, the default
// processing of the messages, and the geometry of its client area.

#include "platform/mfc/impl/WndImpl.h"

#include "platform/mfc/WinApp.h"
#include "platform/win/StallDetector.h"

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/video/LayerWindowHost.h"

#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace wq::mfc::detail {

namespace {
thread_local std::vector<CurrentMessage> t_current;
}

CurrentMessage* Current() { return t_current.empty() ? nullptr : &t_current.back(); }

WndImpl* ImplOf(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    return dynamic_cast<WndImpl*>(wq::win::FindWindowTarget(hwnd));
}

QWidget* WidgetOf(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl ? impl->Widget() : nullptr;
}

namespace {

/** The average letter width and the cell height of a face, per em, as the platform measures
 *  them, for the faces whose substitute here has other metrics; 0 takes the substitute's (the
 *  widths of the Liberation faces are Arial's, Times New Roman's and Courier New's). At 8 points
 *  the dialog faces give the familiar 6 x 13 pixels, Segoe UI at 9 points 7 x 15. A template
 *  keeps at least these units, so that it keeps its size. */
struct FaceUnits {
    std::u16string_view face;
    double width;
    double height;
};
/** The fonts whose measure DialogBaseUnits keeps: a program uses a few dialog fonts. */
constexpr qsizetype kMaxMeasuredFonts = 64;

constexpr FaceUnits kFaceUnits[] = {
    {u"ms shell dlg", 6.0 / 11, 13.0 / 11},
    {u"ms shell dlg 2", 6.0 / 11, 13.0 / 11},
    {u"ms sans serif", 6.0 / 11, 13.0 / 11},
    {u"microsoft sans serif", 6.0 / 11, 13.0 / 11},
    {u"tahoma", 6.0 / 11, 13.0 / 11},
    {u"segoe ui", 7.0 / 12, 15.0 / 12},
    {u"arial unicode ms", 0, 1.34}, // Arial's widths, a taller cell
};

} // namespace

QSize DialogBaseUnits(HFONT font)
{
    GdiObj* f = Obj(font, GdiObj::Kind::Font);
    const LOGFONTW shell{-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg"};
    const LOGFONTW& lf = f ? f->lf : shell;
    const QFont qfont = f ? f->font : ToQFont(shell);
    // The measure of the font the text is drawn with (the substitute): the letters' average width
    // rounded, and its cell. A control is as large as its units make it, so they are never less
    // than that font needs (a label placed for the named face fits in the substitute) nor less
    // than the named face's (the template keeps its size). Measured once a font: each dialog and
    // page made from a template asks for its font's units, and laying the letters out is most of
    // what that costs.
    thread_local QHash<QString, QSize> measured;
    const QString key = qfont.key();
    auto known = measured.constFind(key);
    if (known == measured.constEnd()) {
        if (measured.size() >= kMaxMeasuredFonts)
            measured.clear();
        const QFontMetrics fm(qfont);
        const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        known = measured.insert(key, QSize((letters / 26 + 1) / 2, fm.height()));
    }
    QSize units = *known;
    WCHAR face[LF_FACESIZE + 1] = {};
    std::copy(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), face);
    const std::u16string name = wq::afx::ToLower(face[0] ? face : u"MS Shell Dlg");
    const int em = qfont.pixelSize() > 0 ? qfont.pixelSize() : 11;
    for (const FaceUnits& u : kFaceUnits) {
        if (u.face != name)
            continue;
        if (u.width > 0)
            units.setWidth(std::max(units.width(), static_cast<int>(std::lround(u.width * em))));
        units.setHeight(std::max(units.height(), static_cast<int>(std::lround(u.height * em))));
        break;
    }
    return units;
}

int WndImpl::Border() const
{
    if (!(style & WS_CHILD))
        return 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        return 2;
    if ((exStyle & WS_EX_STATICEDGE) || (style & WS_BORDER))
        return 1;
    return 0;
}

QSize WndImpl::ClientSize() const
{
    QWidget* w = Widget();
    if (!w)
        return {};
    // the scroll bars stand inside the border, outside the client area
    return QSize(std::max(0, w->width() - 2 * Border() - ScrollBarExtent(this, 1)),
        std::max(0, w->height() - 2 * Border() - MenuBarHeight() - ScrollBarExtent(this, 0)));
}

void WndImpl::KeepPicture(QImage picture, const QRegion& area)
{
    const bool had = !keptPicture.isNull();
    keptPicture = std::move(picture);
    keptArea += area;
    if (QWidget* w = Widget())
        w->update(area);
    // A video window's frames must not go over it on the screen.
    if (!had && !keptPicture.isNull())
        if (video::LayerWindowHost* host = video::LayerWindowHost::Installed())
            host->WindowChanged(hwnd);
}

void WndImpl::DropKeptPicture(const QRegion& area)
{
    if (area.isEmpty())
        keptArea = QRegion();
    else
        keptArea -= area;
    if (keptArea.isEmpty() && !keptPicture.isNull()) {
        keptPicture = QImage();
        if (video::LayerWindowHost* host = video::LayerWindowHost::Installed())
            host->WindowChanged(hwnd);
    }
}

void WndImpl::PaintKeptPicture(QWidget* self, const QRegion& painted)
{
    const QRegion show = keptArea & painted;
    if (keptPicture.isNull() || show.isEmpty())
        return;
    {
        QPainter p(self);
        p.setClipRegion(show);
        p.drawImage(0, 0, keptPicture);
    }
    // a control drawn by Qt: its own updates are not the program's invalidations
    if (kind != WndKind::Window && kind != WndKind::Dialog && kind != WndKind::OwnerDrawButton)
        DropKeptPicture(show);
}

void WndImpl::SendSize()
{
    PlaceScrollBars(this);
    const QSize c = ClientSize();
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())));
}

void WndImpl::Notify(UINT code)
{
    if (!parent || !hwnd || destroying)
        return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(hwnd));
}

void WndImpl::ApplyFont()
{
    QWidget* w = Widget();
    GdiObj* f = Obj(font, GdiObj::Kind::Font);
    if (w && f)
        w->setFont(f->font);
}

const std::type_info& WndImpl::TargetType() const
{
    if (wnd != nullptr)
        return typeid(*wnd);
    if (ownObject)
        return typeid(*ownObject);
    return typeid(*this);
}

void WndImpl::ApplyIcons()
{
    QWidget* w = Widget();
    if (!w || !w->isWindow())
        return;
    QIcon icon;
    for (const HICON handle : {smallIcon, bigIcon})
        if (const Icon* picture = IconOf(handle); picture && !picture->image.isNull())
            icon.addPixmap(QPixmap::fromImage(picture->image));
    w->setWindowIcon(icon);
}

LRESULT WndImpl::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    t_current.push_back({handle, message, wParam, lParam});
    struct Pop {
        ~Pop() { t_current.pop_back(); }
    } pop;
    if (message == WM_DESTROY) {
        destroying = true;
        // The program's main window going: the rest is the program's end, which nobody on the
        // screen waits for.
        if (CWinApp* app = AfxGetApp(); app != nullptr && wnd != nullptr && app->m_pMainWnd == wnd)
            wq::win::StallDetector::Retire();
        // a window on its way out keeps no capture: it hears so while it is still whole
        LoseCaptureWithin(handle);
    }
    LRESULT result = wnd ? wnd->WindowProc(message, wParam, lParam) : DefaultProc(message, wParam, lParam);
    if (message == WM_DESTROY) {
        // a grab its handlers made anew goes with it: later mouse input goes where the pointer is
        if (QWidget* w = Widget(); w && QWidget::mouseGrabber() == w)
            w->releaseMouse();
        // children go after their parent's WM_DESTROY, before its WM_NCDESTROY
        if (QWidget* w = Widget()) {
            std::vector<HWND> children;
            for (QObject* o : w->children())
                if (const HWND child = HwndProperty(o))
                    children.push_back(child);
            // owned pop-ups too: their widgets are children of this one
            for (HWND child : children)
                if (IsWindow(child))
                    ::DestroyWindow(child);
        }
    } else if (message == WM_NCDESTROY) {
        CWnd* object = wnd;
        if (object)
            object->m_hWnd = nullptr;
        wnd = nullptr;
        if (ownsMenu)
            DestroyMenu(std::exchange(menu, nullptr));
        if (systemMenu)
            DestroyMenu(std::exchange(systemMenu, nullptr));
        if (ownedFont) {
            DeleteObject(ownedFont);
            ownedFont = nullptr;
        }
        if (region) {
            DeleteObject(region);
            region = nullptr;
        }
        hwnd = nullptr;
        if (QWidget* w = Widget()) {
            w->hide();
            WithdrawHwnd(w);
            w->deleteLater();
        }
        if (object && object != ownObject.get())
            object->PostNcDestroy();
    }
    return result;
}

namespace {

/** The top-level window a window belongs to. */
HWND TopLevelOf(HWND hwnd)
{
    HWND top = hwnd;
    while (ImplOf(top) && (ImplOf(top)->style & WS_CHILD) && GetParent(top))
        top = GetParent(top);
    return top;
}

/** The window's menu loop for a key (SC_KEYMENU to its top-level window), which keeps the key
 *  from the widget. The loop may destroy the window, and its record with it: what is left of
 *  the window is looked up by its handle afterwards, never through the record. */
void KeyMenuCommand(HWND hwnd, LPARAM key)
{
    SendMessageW(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, key);
    if (WndImpl* left = ImplOf(hwnd); left && left->bridge)
        left->bridge->defaulted = false;
}

/** The Menu key or Shift+F10: the window's context menu, at its focused item (a control with
 *  items tells where that is) or at its top-left corner. The key is not the widget's. */
void KeyContextMenu(HWND hwnd)
{
    POINT at{0, 0};
    if (!SendMessageW(hwnd, KeyboardMenuPointMessage(), reinterpret_cast<WPARAM>(&at), 0)) {
        at = POINT{0, 0};
        ClientToScreen(hwnd, &at);
    }
    if (WndImpl* impl = ImplOf(hwnd); impl && impl->bridge)
        impl->bridge->defaulted = false;
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(at.x)), static_cast<WORD>(static_cast<int16_t>(at.y))));
}

} // namespace

LRESULT WndImpl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (bridge && bridge->current && bridge->currentMessage == message && message != WM_PAINT && message != WM_NCPAINT)
        bridge->defaulted = true;
    LRESULT own = 0;
    if (bridge && bridge->DefaultMessage(message, wParam, lParam, own)) {
        if (bridge && bridge->currentMessage == message && !bridge->Native())
            bridge->defaulted = false; // drawn kinds have no widget behaviour to run
        return own;
    }
    switch (message) {
    case WM_CONTEXTMENU:
        // a child that does not show a menu of its own lets its parent show one
        if ((style & WS_CHILD) && parent)
            return SendMessageW(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        // A child lets its parent choose first; unclaimed, a window the layer draws shows the
        // arrow and a native control keeps its own cursor.
        if ((style & WS_CHILD) && parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (QWidget* w = Widget(); w && bridge && !bridge->Native())
            w->setCursor(Qt::ArrowCursor);
        return FALSE;
    case WM_PAINT: {
        // the kinds the layer draws answer in their DefaultMessage; here a native control
        auto* dc = reinterpret_cast<HDC>(wParam);
        if (dc) {
            // the control's own look into a given DC
            Dc* d = DcOf(dc);
            if (!d)
                return 0;
            if (bridge && bridge->Native())
                if (QPaintDevice* dev = DeviceOf(d))
                    bridge->RenderDefault(dev, d->base + d->state.origin - ClientOrigin());
            return 0;
        }
        if (bridge && bridge->Native()) {
            if (bridge->painting && bridge->current)
                bridge->CallBase(bridge->current);
            return 0;
        }
        CPaintDC paint(wnd ? wnd : ownObject.get());
        return 0;
    }
    case WM_NCPAINT: {
        const int b = Border();
        QWidget* w = Widget();
        if (!b || !w)
            return 0;
        const HDC dc = GetWindowDC(hwnd);
        RECT rc{0, 0, w->width(), w->height()};
        ExcludeClipRect(dc, b, b, w->width() - b, w->height() - b);
        if (b >= 2) {
            const HBRUSH outer = CreateSolidBrush(RGB(171, 173, 179));
            FrameRect(dc, &rc, outer);
            DeleteObject(outer);
            RECT inner{1, 1, rc.right - 1, rc.bottom - 1};
            FrameRect(dc, &inner, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
        } else {
            const HBRUSH frame = CreateSolidBrush(RGB(100, 100, 100));
            FrameRect(dc, &rc, frame);
            DeleteObject(frame);
        }
        ReleaseDC(hwnd, dc);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (kind == WndKind::Dialog || (kind == WndKind::Window && !(style & WS_CHILD))) {
            RECT rc{0, 0, ClientSize().width(), ClientSize().height()};
            FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_BTNFACE));
        }
        return 1;
    }
    case WM_CLOSE:
        if (kind == WndKind::Dialog)
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            ::DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = 0;
        text = reinterpret_cast<const WCHAR*>(lParam);
        if (bridge && bridge->ControlMessage(message, wParam, lParam, r))
            return r;
        if (QWidget* w = Widget()) {
            if (w->isWindow())
                w->setWindowTitle(QString::fromUtf16(text.GetString(), text.GetLength()));
            w->update();
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        LRESULT r = 0;
        if (bridge && bridge->ControlMessage(message, wParam, lParam, r))
            return r;
        auto* buffer = reinterpret_cast<WCHAR*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        const int n = std::min<int>(text.GetLength(), static_cast<int>(wParam) - 1);
        std::char_traits<char16_t>::copy(buffer, text.GetString(), static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: {
        LRESULT r = 0;
        if (bridge && bridge->ControlMessage(message, wParam, lParam, r))
            return r;
        return text.GetLength();
    }
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? bigIcon : smallIcon;
        const HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        ApplyIcons();
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? bigIcon : smallIcon);
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        ApplyFont();
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            if (QWidget* w = Widget())
                w->update();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION)
            if (QWidget* w = Widget())
                if (QWindow* window = w->window()->windowHandle())
                    window->startSystemMove();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window; F10 gives its menu bar the keyboard
        if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) {
            PostMessageW(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            if (bridge) bridge->defaulted = false;
        } else if (wParam == VK_F10 && !(GetKeyState(VK_SHIFT) & 0x8000)) {
            KeyMenuCommand(hwnd, 0);
        } else if (wParam == VK_F10) {
            KeyContextMenu(hwnd); // Shift+F10
        }
        return 0;
    case WM_KEYUP: {
        if (wParam == VK_APPS) {
            KeyContextMenu(hwnd);
            return 0;
        }
        LRESULT r = 0;
        if (bridge && bridge->ControlMessage(message, wParam, lParam, r))
            return r;
        return 0;
    }
    case WM_SYSKEYUP:
        // Alt pressed and released with no other key between: the menu bar
        if (wParam == VK_MENU && TakeAltAlone())
            KeyMenuCommand(hwnd, 0);
        return 0;
    case WM_SYSCHAR:
        // Alt with a character: the menu bar's item with that mnemonic; with a space, the
        // system menu
        if ((lParam & (LPARAM(1) << 29)) && wParam >= u' ')
            KeyMenuCommand(hwnd, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SYSCOMMAND: {
        QWidget* w = Widget();
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); break;
        case SC_KEYMENU:
            if (lParam == u' ')
                KeySystemMenu(hwnd);
            else
                KeyMenu(hwnd, static_cast<WCHAR>(lParam));
            break;
        case SC_MOVE:
        case SC_SIZE:
            // the window system moves or sizes the window from here on
            if (w)
                if (QWindow* window = w->window()->windowHandle()) {
                    if ((wParam & 0xFFF0) == SC_MOVE)
                        window->startSystemMove();
                    else
                        window->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
                }
            break;
        case SC_MINIMIZE: if (w) w->showMinimized(); break;
        case SC_MAXIMIZE: if (w) w->showMaximized(); break;
        case SC_RESTORE: if (w) w->showNormal(); break;
        default: break;
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return 0;
    case WM_GETDLGCODE: return bridge ? bridge->DialogCode(wParam) : 0;
    case WM_QUERYUISTATE: return hwnd && KeyboardCuesShown(hwnd) ? 0 : LRESULT(UISF_HIDEFOCUS | UISF_HIDEACCEL);
    case WM_MOUSEWHEEL:
        // the window's own input: the input step hands the event to the window's widget next
        // (a control's, or a view hosted in the window), and what it does not use to the parent
        if (bridge && bridge->currentMessage == WM_MOUSEWHEEL)
            return 0;
        // handed up by a child (or sent): a control scrolls with it when it can
        if (bridge && bridge->Native() && WheelIntoControl(hwnd, wParam, lParam))
            return 0;
        // not used here: the parent gets it, as on the original
        if (parent && (style & WS_CHILD)) {
            if (bridge) bridge->defaulted = false;
            return SendMessageW(parent, message, wParam, lParam);
        }
        return 0;
    default: {
        LRESULT r = 0;
        if (bridge && bridge->ControlMessage(message, wParam, lParam, r))
            return r;
        return 0;
    }
    }
}

} // namespace wq::mfc::detail
