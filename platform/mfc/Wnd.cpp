#include "platform/mfc/Wnd.h"

#include "platform/mfc/Menu.h"

#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/Widgets.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/win/WinError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

using namespace wq::mfc::detail;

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

QSize DialogBaseUnits(HFONT font)
{
    GdiObj* f = Obj(font, GdiObj::Kind::Font);
    const QFontMetrics fm(f ? f->font : ToQFont(LOGFONTW{-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg"}));
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((width / 26 + 1) / 2, fm.height());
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
    return QSize(std::max(0, w->width() - 2 * Border()), std::max(0, w->height() - 2 * Border()));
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

LRESULT WndImpl::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    t_current.push_back({handle, message, wParam, lParam});
    struct Pop {
        ~Pop() { t_current.pop_back(); }
    } pop;
    if (message == WM_DESTROY)
        destroying = true;
    LRESULT result = wnd ? wnd->WindowProc(message, wParam, lParam) : DefaultProc(message, wParam, lParam);
    if (message == WM_DESTROY) {
        // a destroyed window keeps no capture: later mouse input goes where the pointer is
        if (QWidget* w = Widget(); w && QWidget::mouseGrabber() == w)
            w->releaseMouse();
        // children go after their parent's WM_DESTROY, before its WM_NCDESTROY
        if (QWidget* w = Widget()) {
            std::vector<HWND> children;
            for (QObject* o : w->children()) {
                const QVariant v = o->property("wqHwnd");
                if (v.isValid())
                    children.push_back(reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong())));
            }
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
            w->setProperty("wqHwnd", QVariant());
            w->deleteLater();
        }
        if (object && object != ownObject.get())
            object->PostNcDestroy();
    }
    return result;
}

namespace {

void PaintStatic(WndImpl* impl, HDC dc)
{
    RECT rc{0, 0, impl->ClientSize().width(), impl->ClientSize().height()};
    const DWORD type = impl->style & SS_TYPEMASK;
    if (type == SS_ETCHEDFRAME) {
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
        return;
    }
    if (type == SS_BLACKFRAME) {
        FrameRect(dc, &rc, GetStockObject(BLACK_BRUSH));
        return;
    }
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{ODT_STATIC, impl->id, 0, ODA_DRAWENTIRE, 0, impl->hwnd, dc, rc, 0};
        SendMessageW(impl->parent, WM_DRAWITEM, impl->id, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    SelectObject(dc, impl->font ? impl->font : DefaultGuiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(impl->hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(impl->parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(impl->hwnd)));
    if (brush && Obj(brush, GdiObj::Kind::Brush))
        FillRect(dc, &rc, brush);
    UINT format = DT_WORDBREAK;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    if (impl->style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    DrawTextW(dc, impl->text, impl->text.GetLength(), &rc, format);
}

void PaintGroupBox(WndImpl* impl, HDC dc)
{
    const QSize size = impl->ClientSize();
    SelectObject(dc, impl->font ? impl->font : DefaultGuiFont());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int half = tm.tmHeight / 2;
    RECT frame{0, half, size.width(), size.height()};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (impl->text.IsEmpty())
        return;
    SIZE extent{};
    CString shown = impl->text;
    GetTextExtentPoint32W(dc, shown, shown.GetLength(), &extent);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(IsWindowEnabled(impl->hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT text{8, 0, std::min<int>(8 + extent.cx + 4, size.width() - 2), tm.tmHeight};
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &text, face);
    text.left += 2;
    DrawTextW(dc, shown, shown.GetLength(), &text, DT_SINGLELINE | DT_LEFT | DT_TOP);
}

void PaintOwnerDrawButton(WndImpl* impl, HDC dc)
{
    const QSize size = impl->ClientSize();
    UINT state = 0;
    if (impl->pressed)
        state |= ODS_SELECTED;
    if (!IsWindowEnabled(impl->hwnd))
        state |= ODS_DISABLED;
    if (GetFocus() == impl->hwnd)
        state |= ODS_FOCUS;
    DRAWITEMSTRUCT dis{ODT_BUTTON, impl->id, 0, ODA_DRAWENTIRE, state, impl->hwnd, dc, RECT{0, 0, size.width(), size.height()}, 0};
    SendMessageW(impl->parent, WM_DRAWITEM, impl->id, reinterpret_cast<LPARAM>(&dis));
}

bool IsNative(WndKind k)
{
    return k == WndKind::Button || k == WndKind::Edit || k == WndKind::MultiEdit || k == WndKind::ComboBox
        || k == WndKind::ListBox || k == WndKind::Progress || k == WndKind::Slider || k == WndKind::DateTime
        || k == WndKind::IpAddress || k == WndKind::Tab
        || k == WndKind::ListView || k == WndKind::TreeView || k == WndKind::Spin
        || k == WndKind::RichEdit;
}

} // namespace

LRESULT WndImpl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (bridge && bridge->current && bridge->currentMessage == message && message != WM_PAINT && message != WM_NCPAINT)
        bridge->defaulted = true;
    switch (message) {
    case WM_SETCURSOR:
        // A child lets its parent choose first; unclaimed, a window the layer draws shows the
        // arrow and a native control keeps its own cursor.
        if ((style & WS_CHILD) && parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (QWidget* w = Widget(); w && !IsNative(kind))
            w->setCursor(Qt::ArrowCursor);
        return FALSE;
    case WM_PAINT: {
        auto* dc = reinterpret_cast<HDC>(wParam);
        if (dc) {
            // the control's own look into a given DC
            Dc* d = DcOf(dc);
            if (!d)
                return 0;
            if (IsNative(kind)) {
                if (QPaintDevice* dev = DeviceOf(d))
                    bridge->RenderDefault(dev, d->base + d->state.origin - ClientOrigin());
            } else if (kind == WndKind::Static) {
                PaintStatic(this, dc);
            } else if (kind == WndKind::GroupBox) {
                PaintGroupBox(this, dc);
            } else if (kind == WndKind::OwnerDrawButton) {
                PaintOwnerDrawButton(this, dc);
            }
            return 0;
        }
        if (IsNative(kind)) {
            if (bridge && bridge->painting && bridge->current)
                bridge->CallBase(bridge->current);
            return 0;
        }
        CPaintDC paint(wnd ? wnd : ownObject.get());
        if (kind == WndKind::Static)
            PaintStatic(this, paint.m_hDC);
        else if (kind == WndKind::GroupBox)
            PaintGroupBox(this, paint.m_hDC);
        else if (kind == WndKind::OwnerDrawButton)
            PaintOwnerDrawButton(this, paint.m_hDC);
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
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        ApplyFont();
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            if (QWidget* w = Widget())
                w->update();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (kind == WndKind::OwnerDrawButton && IsWindowEnabled(hwnd)) {
            pressed = true;
            SetFocus(hwnd);
            if (QWidget* w = Widget())
                w->update();
        }
        return 0;
    case WM_LBUTTONUP:
        if (kind == WndKind::OwnerDrawButton && pressed) {
            pressed = false;
            if (QWidget* w = Widget())
                w->update();
            const QPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (QRect(QPoint(0, 0), ClientSize()).contains(p))
                Notify(BN_CLICKED);
        } else if (kind == WndKind::Static && (style & SS_NOTIFY)) {
            Notify(STN_CLICKED);
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION)
            if (QWidget* w = Widget())
                if (QWindow* window = w->window()->windowHandle())
                    window->startSystemMove();
        return 0;
    case WM_KEYDOWN:
        if (kind == WndKind::Dialog) {
            if (wParam == VK_RETURN) {
                const HWND button = GetDlgItem(hwnd, defId);
                if (!button || IsWindowEnabled(button))
                    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(defId), BN_CLICKED), reinterpret_cast<LPARAM>(button));
                if (bridge) bridge->defaulted = false;
            } else if (wParam == VK_ESCAPE) {
                PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
                if (bridge) bridge->defaulted = false;
            }
        } else if (kind == WndKind::OwnerDrawButton && wParam == VK_SPACE) {
            Notify(BN_CLICKED);
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return 0;
    case WM_MOUSEWHEEL:
        // not handled here: the parent gets it, as on the original
        if (parent && (style & WS_CHILD) && !(bridge && bridge->currentMessage == WM_MOUSEWHEEL && IsNative(kind))) {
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

// ---- CCmdTarget / CWnd ------------------------------------------------------------------------

const wq::mfc::MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const wq::mfc::MessageMap map{nullptr, {}};
    return &map;
}
const wq::mfc::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    if (m_hWnd) {
        WndImpl* impl = ImplOf(m_hWnd);
        if (impl && impl->wnd == this && wq::win::IsWindowOnCurrentThread(m_hWnd)) {
            // the object goes first: the window ends without calling it any more
            impl->wnd = nullptr;
            ::DestroyWindow(m_hWnd);
        } else if (impl && impl->wnd == this) {
            impl->wnd = nullptr;
        }
        m_hWnd = nullptr;
    }
}

WndImpl* CWnd::Impl() const { return ImplOf(m_hWnd); }

CWnd* CWnd::FromHandle(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl)
        return nullptr;
    if (impl->wnd)
        return impl->wnd;
    if (!impl->ownObject) {
        impl->ownObject = std::make_unique<CWnd>();
        impl->ownObject->m_hWnd = hwnd;
    }
    return impl->ownObject.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl && impl->wnd != impl->ownObject.get() ? impl->wnd : nullptr;
}

namespace {

WndKind KindOf(const WCHAR* className, DWORD style)
{
    const std::u16string name = wq::afx::ToLower(className ? className : u"");
    if (name == u"button") {
        const DWORD type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX)
            return WndKind::GroupBox;
        if (type == BS_OWNERDRAW)
            return WndKind::OwnerDrawButton;
        return WndKind::Button;
    }
    if (name == u"edit")
        return (style & ES_MULTILINE) ? WndKind::MultiEdit : WndKind::Edit;
    if (name == u"combobox")
        return WndKind::ComboBox;
    if (name == u"static")
        return WndKind::Static;
    if (name == u"listbox")
        return WndKind::ListBox;
    if (name == u"msctls_progress32")
        return WndKind::Progress;
    if (name == u"msctls_trackbar32")
        return WndKind::Slider;
    if (name == u"sysdatetimepick32")
        return WndKind::DateTime;
    if (name == u"sysipaddress32")
        return WndKind::IpAddress;
    if (name == u"systabcontrol32")
        return WndKind::Tab;
    if (name == u"syslistview32")
        return WndKind::ListView;
    if (name == u"systreeview32")
        return WndKind::TreeView;
    if (name == u"msctls_updown32")
        return WndKind::Spin;
    if (name == u"richedit20w" || name == u"richedit50w")
        return WndKind::RichEdit;
    if (name == u"#32770")
        return WndKind::Dialog;
    return WndKind::Window;
}

} // namespace

BOOL CWnd::CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect,
    CWnd* parent, UINT id, void* param)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTW cs{param, nullptr, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), parent ? parent->m_hWnd : nullptr,
        rect.bottom - rect.top, rect.right - rect.left, static_cast<int>(rect.top), static_cast<int>(rect.left),
        static_cast<LONG>(style), windowName, className, exStyle};
    if (!PreCreateWindow(cs))
        return FALSE;
    style = static_cast<DWORD>(cs.style);
    exStyle = cs.dwExStyle;
    WndImpl* parentImpl = ImplOf(cs.hwndParent);
    if ((style & WS_CHILD) && !parentImpl) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    auto owned = std::make_unique<WndImpl>();
    WndImpl* impl = owned.get();
    impl->kind = KindOf(cs.lpszClass, style);
    impl->style = style & ~(WS_VISIBLE | WS_DISABLED);
    impl->exStyle = exStyle;
    impl->id = (style & WS_CHILD) ? id : 0;
    impl->parent = cs.hwndParent;
    impl->text = windowName;
    impl->wnd = this;

    QWidget* parentWidget = parentImpl ? parentImpl->Widget() : nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (!(style & WS_CHILD)) {
        flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : (parentWidget ? Qt::Dialog : Qt::Window);
        if ((style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        if (exStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
    }
    Bridge* bridge = MakeWidget(impl->kind, style, parentWidget, flags, std::move(owned));
    QWidget* w = bridge->Widget();
    if (exStyle & WS_EX_LAYERED)
        w->setAttribute(Qt::WA_TranslucentBackground);
    if (style & WS_CHILD) {
        const QPoint origin = parentImpl->ClientOrigin();
        int height = cs.cy;
        if (impl->kind == WndKind::ComboBox) // the list's height is not the control's
            height = std::min(height, w->sizeHint().height());
        w->setGeometry(QRect(origin + QPoint(cs.x, cs.y), QSize(cs.cx, height)));
    } else {
        w->setGeometry(QRect(cs.x, cs.y, cs.cx, cs.cy));
        if (windowName)
            w->setWindowTitle(QString::fromUtf16(windowName));
    }
    if (impl->Border() && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit || impl->kind == WndKind::ListBox)) {
        const int b = impl->Border();
        w->setContentsMargins(b, b, b, b);
    }
    m_hWnd = wq::win::AttachWindow(impl);
    impl->hwnd = m_hWnd;
    w->setProperty("wqHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(m_hWnd)));
    impl->font = wq::mfc::detail::DefaultGuiFont();
    impl->ApplyFont();
    // a class sees its window before the window's first message, as when it subclasses one
    PreSubclassWindow();
    {
        LRESULT r = 0;
        if (windowName && *windowName)
            bridge->ControlMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(windowName), r);
    }
    if (style & WS_DISABLED)
        w->setEnabled(false);
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ::DestroyWindow(m_hWnd);
        return FALSE;
    }
    if (m_hWnd && (style & WS_VISIBLE))
        w->show();
    return m_hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU idOrMenu, void* param)
{
    return CreateEx(exStyle, className, windowName, style, RECT{x, y, x + width, y + height}, FromHandle(parent),
        static_cast<UINT>(reinterpret_cast<uintptr_t>(idOrMenu)), param);
}

BOOL CWnd::Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (m_hWnd || !impl)
        return FALSE;
    if (impl->wnd && impl->wnd != impl->ownObject.get())
        impl->wnd->m_hWnd = nullptr;
    impl->wnd = this;
    m_hWnd = hwnd;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    WndImpl* impl = Impl();
    if (!impl || impl->wnd != this)
        return nullptr;
    impl->wnd = impl->ownObject.get();
    return std::exchange(m_hWnd, nullptr);
}

namespace {
/** The control that scrolled (a slider or spin button), handed to OnHScroll/OnVScroll in the
 *  place of a scroll bar as handlers expect: they compare it with their controls or cast it back
 *  with reinterpret_cast. Not a downcast, so no object is taken for what it is not. */
CScrollBar* ScrollSender(LPARAM lParam)
{
    return reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); // NOLINT
}
} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessageW(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::PostMessageW(m_hWnd, message, wParam, lParam); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WndImpl* impl = Impl();
    return impl ? impl->DefaultProc(message, wParam, lParam) : 0;
}

LRESULT CWnd::Default()
{
    const CurrentMessage* c = Current();
    return c ? DefWindowProc(c->message, c->wParam, c->lParam) : 0;
}

bool CWnd::DispatchMap(const wq::mfc::MessageEntry** found, UINT message, WPARAM, LPARAM, wq::mfc::EntryKind kind, UINT code, UINT id)
{
    using wq::mfc::EntryKind;
    for (const wq::mfc::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const auto& e : map->entries) {
            bool match = false;
            switch (e.kind) {
            case EntryKind::Message: match = kind == EntryKind::Message && e.message == message; break;
            case EntryKind::Registered: match = kind == EntryKind::Message && e.registered && *e.registered == message && message != 0; break;
            case EntryKind::Command:
                match = kind == EntryKind::Control && code == 0 && id >= e.first && id <= e.last;
                break;
            default: match = e.kind == kind && e.code == code && id >= e.first && id <= e.last; break;
            }
            if (match) {
                *found = &e;
                return true;
            }
        }
    }
    return false;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    using wq::mfc::EntryKind;
    const wq::mfc::MessageEntry* entry = nullptr;
    LRESULT r = 0;
    if (DispatchMap(&entry, message, wParam, lParam, EntryKind::Message, 0, 0)) {
        bool handled = true;
        r = entry->call(this, wParam, lParam, handled);
        if (result) *result = r;
        return TRUE;
    }
    const CPoint point(lParam);
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        r = 1;
        break;
    case WM_NOTIFY: {
        LRESULT nr = 0;
        if (!OnNotify(wParam, lParam, &nr))
            return FALSE;
        r = nr;
        break;
    }
    case WM_CREATE: r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_NCDESTROY: OnNcDestroy(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_PAINT: OnPaint(); break;
    case WM_NCPAINT: OnNcPaint(); break;
    case WM_ERASEBKGND: r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); break;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))); break;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), point); break;
    case WM_MOUSEWHEEL: r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), point); break;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), point); break;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), point); break;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), point); break;
    case WM_MBUTTONDOWN: OnMButtonDown(static_cast<UINT>(wParam), point); break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))); break;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))); break;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))); break;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), point); break;
    case WM_DRAWITEM: OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); r = TRUE; break;
    case WM_MEASUREITEM: OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); r = TRUE; break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        r = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)),
            message == WM_CTLCOLOREDIT ? CTLCOLOR_EDIT : CTLCOLOR_STATIC));
        break;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), ScrollSender(lParam)); break;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), ScrollSender(lParam)); break;
    case WM_SETCURSOR: r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))); break;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); break;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(static_cast<UINT>(wParam), point); break;
    default: return FALSE;
    }
    if (result)
        *result = r;
    return TRUE;
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND child = nullptr;
    if (message == WM_COMMAND || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT || message == WM_HSCROLL || message == WM_VSCROLL)
        child = reinterpret_cast<HWND>(lParam);
    else if (message == WM_NOTIFY)
        child = lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    else if (message == WM_DRAWITEM)
        child = lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    else if (message == WM_MEASUREITEM)
        child = ::GetDlgItem(m_hWnd, static_cast<int>(wParam));
    if (!child || child == m_hWnd)
        return FALSE;
    CWnd* object = FromHandlePermanent(child);
    return object && object->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    using wq::mfc::EntryKind;
    const wq::mfc::MessageEntry* entry = nullptr;
    if (message == WM_COMMAND && DispatchMap(&entry, message, wParam, lParam, EntryKind::ReflectControl, HIWORD(wParam), 0)) {
        bool handled = true;
        entry->call(this, wParam, lParam, handled);
        return handled;
    }
    if (message == WM_NOTIFY && lParam
        && DispatchMap(&entry, message, wParam, lParam, EntryKind::ReflectNotify, reinterpret_cast<NMHDR*>(lParam)->code, 0)) {
        bool handled = true;
        const LRESULT r = entry->call(this, wParam, lParam, handled);
        if (result) *result = r;
        return handled;
    }
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    if (lParam && ReflectChildNotify(WM_COMMAND, wParam, lParam, &r))
        return TRUE;
    const wq::mfc::MessageEntry* entry = nullptr;
    if (DispatchMap(&entry, WM_COMMAND, wParam, lParam, wq::mfc::EntryKind::Control, HIWORD(wParam), LOWORD(wParam))) {
        bool handled = true;
        entry->call(this, wParam, lParam, handled);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (ReflectChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    const wq::mfc::MessageEntry* entry = nullptr;
    if (DispatchMap(&entry, WM_NOTIFY, wParam, lParam, wq::mfc::EntryKind::Notify, header->code, static_cast<UINT>(header->idFrom))) {
        bool handled = true;
        const LRESULT r = entry->call(this, wParam, lParam, handled);
        if (result) *result = r;
        return TRUE;
    }
    return FALSE;
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    // a menu item goes to its menu's object (the request names the menu)
    if (dis && dis->CtlType == ODT_MENU) {
        if (CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem)))
            menu->DrawItem(dis);
        return;
    }
    const CurrentMessage* c = Current();
    LRESULT r = 0;
    if (!(c && ReflectChildNotify(WM_DRAWITEM, c->wParam, reinterpret_cast<LPARAM>(dis), &r)))
        Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT mis)
{
    // a menu item goes to the object of the menu being measured
    if (mis && mis->CtlType == ODT_MENU) {
        if (CMenu* menu = CMenu::FromHandle(wq::mfc::MeasuringMenu()))
            menu->MeasureItem(mis);
        return;
    }
    const CurrentMessage* c = Current();
    LRESULT r = 0;
    if (!(c && ReflectChildNotify(WM_MEASUREITEM, c->wParam, reinterpret_cast<LPARAM>(mis), &r)))
        Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }

// ---- window state -----------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::SetWindowText(const WCHAR* text) { ::SetWindowTextW(m_hWnd, text); }
void CWnd::GetWindowText(CString& text) const
{
    const int n = GetWindowTextLength();
    WCHAR* buffer = text.GetBufferSetLength(n + 1);
    ::GetWindowTextW(m_hWnd, buffer, n + 1);
    text.ReleaseBuffer();
}
int CWnd::GetWindowText(WCHAR* buffer, int maxCount) const { return ::GetWindowTextW(m_hWnd, buffer, maxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    const DWORD before = GetStyle();
    const DWORD after = (before & ~remove) | add;
    if (before == after)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(after));
    return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    const DWORD before = GetExStyle();
    const DWORD after = (before & ~remove) | add;
    if (before == after)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(after));
    return TRUE;
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWL_ID, id)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    if (QWidget* w = WidgetOf(m_hWnd))
        w->grabMouse();
    return previous;
}
BOOL ReleaseCapture()
{
    if (QWidget* w = QWidget::mouseGrabber())
        w->releaseMouse();
    return TRUE;
}
CWnd* CWnd::GetCapture()
{
    QWidget* w = QWidget::mouseGrabber();
    return w ? FromHandle(reinterpret_cast<HWND>(static_cast<uintptr_t>(w->property("wqHwnd").toULongLong()))) : nullptr;
}

void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (rect)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(RECT* rect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}
void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(RECT* rect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w)
        return;
    QRect area;
    HWND over = alternateOwner ? alternateOwner->m_hWnd : (Impl() ? Impl()->parent : nullptr);
    if (QWidget* o = WidgetOf(over))
        area = QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    const QPoint topLeft = area.center() - QPoint(w->width() / 2, w->height() / 2);
    if (w->isWindow())
        w->move(topLeft);
    else
        w->move(w->parentWidget()->mapFromGlobal(topLeft));
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(const RECT* rect, CRgn* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region ? region->m_hObject : nullptr, flags);
}
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
BOOL CWnd::SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags) { return ::SetLayeredWindowAttributes(m_hWnd, key, alpha, flags); }
int CWnd::SetWindowRgn(HRGN region, BOOL redraw)
{
    WndImpl* impl = Impl();
    QWidget* w = WidgetOf(m_hWnd);
    if (!impl || !w)
        return 0;
    if (impl->region)
        DeleteObject(impl->region);
    impl->region = region;
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    if (r)
        w->setMask(r->region);
    else
        w->clearMask();
    if (redraw)
        w->update();
    return 1;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent)
{
    WndImpl* impl = Impl();
    QWidget* w = WidgetOf(m_hWnd);
    WndImpl* p = parent ? parent->Impl() : nullptr;
    if (!impl || !w)
        return nullptr;
    CWnd* previous = FromHandle(impl->parent);
    const QRect geometry = w->geometry();
    const bool visible = !w->isHidden();
    w->setParent(p ? p->Widget() : nullptr, w->windowFlags());
    w->setGeometry(geometry);
    w->setVisible(visible);
    impl->parent = p ? p->hwnd : nullptr;
    return previous;
}
CWnd* CWnd::GetOwner() const
{
    WndImpl* impl = Impl();
    return impl ? FromHandle(impl->parent) : nullptr;
}
CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    for (HWND p = ::GetParent(h); p; p = ::GetParent(h))
        h = p;
    return FromHandle(h);
}
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
CWnd* CWnd::GetNextWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

void CWnd::SetDlgItemText(int id, const WCHAR* text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString s;
    if (isSigned)
        s.Format(u"%d", static_cast<int>(value));
    else
        s.Format(u"%u", value);
    SetDlgItemText(id, s);
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    if (translated)
        *translated = FALSE;
    if (s.IsEmpty())
        return 0;
    const QString q = QString::fromUtf16(s.GetString(), s.GetLength());
    bool ok = false;
    const qlonglong v = q.toLongLong(&ok);
    if (!ok || (!isSigned && v < 0) || v > 0xFFFFFFFFll || v < INT32_MIN)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(v);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_SETCHECK, check, 0); }
UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(::SendMessageW(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0)); }
void CWnd::CheckRadioButton(int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
int CWnd::MessageBox(const WCHAR* text, const WCHAR* caption, UINT type) { return ::MessageBoxW(m_hWnd, text, caption, type); }

// ---- Win32 window calls -----------------------------------------------------------------------

namespace {
WndImpl* Need(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget())
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return impl && impl->Widget() ? impl : nullptr;
}
HWND HwndOf(QObject* o)
{
    const QVariant v = o ? o->property("wqHwnd") : QVariant();
    return v.isValid() ? reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong())) : nullptr;
}
} // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !rect)
        return FALSE;
    QWidget* w = impl->Widget();
    const QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !rect)
        return FALSE;
    const QSize s = impl->ClientSize();
    *rect = RECT{0, 0, s.width(), s.height()};
    return TRUE;
}

HWND GetParent(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    return impl ? impl->parent : nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    WndImpl* impl = Need(dialog);
    if (!impl)
        return nullptr;
    for (QObject* o : impl->Widget()->children()) {
        const HWND h = HwndOf(o);
        WndImpl* c = ImplOf(h);
        if (c && (c->style & WS_CHILD) && static_cast<int>(c->id) == id)
            return h;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    return impl ? static_cast<int>(impl->id) : 0;
}

HWND GetWindow(HWND hwnd, UINT command)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return nullptr;
    QWidget* w = impl->Widget();
    auto childWindows = [](QWidget* parent) {
        std::vector<HWND> list;
        for (QObject* o : parent->children()) {
            const HWND h = HwndOf(o);
            WndImpl* c = ImplOf(h);
            if (c && (c->style & WS_CHILD))
                list.push_back(h);
        }
        return list;
    };
    if (command == GW_CHILD) {
        const auto list = childWindows(w);
        return list.empty() ? nullptr : list.front();
    }
    if (command == GW_OWNER)
        return (impl->style & WS_CHILD) ? nullptr : impl->parent;
    QWidget* parent = w->parentWidget();
    if (!parent || !(impl->style & WS_CHILD))
        return nullptr;
    const auto list = childWindows(parent);
    const auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end())
        return nullptr;
    switch (command) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

BOOL SetWindowTextW(HWND hwnd, const WCHAR* text)
{
    if (!Need(hwnd))
        return FALSE;
    return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

int GetWindowTextW(HWND hwnd, WCHAR* buffer, int maxCount)
{
    if (!Need(hwnd) || !buffer || maxCount <= 0)
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    if (!Need(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL ShowWindow(HWND hwnd, int command)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    const BOOL wasVisible = !w->isHidden();
    switch (command) {
    case SW_HIDE: w->hide(); break;
    case SW_MINIMIZE: w->showMinimized(); break;
    case SW_SHOWNA:
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        break;
    default:
        if (w->isWindow() && w->isMinimized())
            w->showNormal();
        else
            w->show();
        if (w->isWindow() && command != SW_SHOWNA) {
            w->raise();
            w->activateWindow();
        }
        break;
    }
    return wasVisible;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    const BOOL wasDisabled = w->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
    w->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl && impl->Widget() && !impl->Widget()->testAttribute(Qt::WA_ForceDisabled);
}

BOOL IsWindowVisible(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget())
        return FALSE;
    // visible when it and all its parents have the visible style, shown on screen or not
    for (HWND h = hwnd; h; h = GetParent(h)) {
        WndImpl* i = ImplOf(h);
        if (!i || !i->Widget() || i->Widget()->isHidden())
            return FALSE;
        if (!(i->style & WS_CHILD))
            break;
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    if (!(flags & SWP_NOMOVE)) {
        QPoint p(x, y);
        if (!w->isWindow())
            p += ImplOf(impl->parent) ? ImplOf(impl->parent)->ClientOrigin() : QPoint();
        else
            p -= (w->geometry().topLeft() - w->frameGeometry().topLeft()) * 0; // position the frame
        w->move(p);
    }
    if (!(flags & SWP_NOSIZE))
        w->resize(std::max(0, cx), std::max(0, cy));
    if (!(flags & SWP_NOZORDER) && insertAfter == nullptr)
        w->raise();
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    if (flags & SWP_FRAMECHANGED)
        w->update();
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    if (rect)
        impl->Widget()->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top).translated(impl->ClientOrigin()));
    else
        impl->Widget()->update();
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    if (impl->Widget()->isVisible() && !impl->Widget()->property("wqPainting").toBool())
        impl->Widget()->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    if (!InvalidateRect(hwnd, rect, flags & RDW_ERASE))
        return FALSE;
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return 0;
    switch (index) {
    case GWL_STYLE: {
        DWORD s = impl->style;
        if (!impl->Widget()->isHidden())
            s |= WS_VISIBLE;
        if (impl->Widget()->testAttribute(Qt::WA_ForceDisabled))
            s |= WS_DISABLED;
        return static_cast<LONG_PTR>(s);
    }
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(impl->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(impl->id);
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return 0;
    const LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
    const auto v = static_cast<DWORD>(value);
    switch (index) {
    case GWL_STYLE:
        impl->style = v & ~(WS_VISIBLE | WS_DISABLED);
        impl->Widget()->setVisible(v & WS_VISIBLE);
        impl->Widget()->setEnabled(!(v & WS_DISABLED));
        break;
    case GWL_EXSTYLE:
        if ((v & WS_EX_LAYERED) && !(impl->exStyle & WS_EX_LAYERED) && impl->Widget()->isWindow())
            impl->Widget()->setAttribute(Qt::WA_TranslucentBackground);
        impl->exStyle = v;
        break;
    case GWL_ID: impl->id = v; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    return previous;
}

HWND GetFocus() { return HwndOf(QApplication::focusWidget()); }

HWND GetActiveWindow()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? HwndOf(focus->window()) : HwndOf(QApplication::activeWindow());
}

HWND WindowFromPoint(POINT point) { return HwndOf(QApplication::widgetAt(point.x, point.y)); }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) { return request && IsWindow(request->hwndTrack) ? TRUE : FALSE; }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> stops;
    for (HWND w = ::GetWindow(dialog, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_STYLE));
        if ((style & WS_TABSTOP) && ::IsWindowVisible(w) && ::IsWindowEnabled(w))
            stops.push_back(w);
    }
    if (stops.empty())
        return control;
    const auto at = std::find(stops.begin(), stops.end(), control);
    if (at == stops.end())
        return previous ? stops.back() : stops.front();
    const auto index = static_cast<size_t>(at - stops.begin());
    const size_t n = stops.size();
    return stops[previous ? (index + n - 1) % n : (index + 1) % n];
}

namespace {
CWnd*& MainWindow()
{
    static CWnd* main = nullptr;
    return main;
}
} // namespace

CWnd* AfxGetMainWnd() { return MainWindow() && MainWindow()->GetSafeHwnd() ? MainWindow() : nullptr; }
void wq::mfc::SetMainWindow(CWnd* wnd) { MainWindow() = wnd; }

HWND GetDesktopWindow() { return CWnd::GetDesktopWindow()->GetSafeHwnd(); }

CWnd* CWnd::GetDesktopWindow()
{
    static CWnd* desktop = [] {
        auto* wnd = new CWnd; // NOLINT: lives as long as the program
        wnd->CreateEx(0, u"Static", u"", WS_POPUP, 0, 0, std::max(1, ::GetSystemMetrics(SM_CXSCREEN)),
            std::max(1, ::GetSystemMetrics(SM_CYSCREEN)), nullptr, nullptr);
        return wnd;
    }();
    return desktop;
}

HWND SetFocus(HWND hwnd)
{
    const HWND previous = GetFocus();
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return nullptr;
    QWidget* w = impl->Widget();
    if (QWidget* top = w->window(); top && !top->isActiveWindow()) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
    w->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !point)
        return FALSE;
    const QPoint p = impl->Widget()->mapFromGlobal(QPoint(point->x, point->y)) - impl->ClientOrigin();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !point)
        return FALSE;
    const QPoint p = impl->Widget()->mapToGlobal(QPoint(point->x, point->y) + impl->ClientOrigin());
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !(impl->exStyle & WS_EX_LAYERED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    impl->colourKey = key;
    impl->alpha = alpha;
    impl->layeredFlags = flags;
    QWidget* w = impl->Widget();
    if (w->isWindow())
        w->setWindowOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
    w->update();
    if (flags & LWA_COLORKEY)
        ScheduleColourKey(impl);
    else
        ApplyColourKey(impl); // drops an earlier key's shape
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !(impl->exStyle & WS_EX_LAYERED))
        return FALSE;
    if (key) *key = impl->colourKey;
    if (alpha) *alpha = impl->alpha;
    if (flags) *flags = impl->layeredFlags;
    return TRUE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl ? impl->DefaultProc(message, wParam, lParam) : 0;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    for (HWND h = GetParent(hwnd); h; h = GetParent(h)) {
        if (h == parent)
            return TRUE;
        WndImpl* i = ImplOf(h);
        if (!i || !(i->style & WS_CHILD))
            break;
    }
    return FALSE;
}

int GetSystemMetrics(int index)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    switch (index) {
    case SM_CXSCREEN: return s ? s->geometry().width() : 1920;
    case SM_CYSCREEN: return s ? s->geometry().height() : 1080;
    case SM_CXVSCROLL: return 17;
    case SM_CYMENU: return 19;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type)
{
    if (!QApplication::instance() || !qobject_cast<QApplication*>(QApplication::instance()))
        return 0;
    QWidget* parent = WidgetOf(owner);
    QMessageBox box(parent);
    box.setText(text ? QString::fromUtf16(text) : QString());
    box.setWindowTitle(caption ? QString::fromUtf16(caption) : QStringLiteral("Error"));
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}; break;
    case MB_YESNOCANCEL: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const size_t defaultIndex = (type & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    box.setEscapeButton(choices.back().button);
    if (type & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& c : choices)
        if (clicked && box.standardButton(clicked) == c.button)
            return c.id;
    // closed without a button: the cancel-like answer when there is one, else the only button
    for (const Choice& c : choices)
        if (c.id == IDCANCEL || c.id == IDNO)
            return c.id == IDNO && choices.size() == 2 ? IDNO : c.id;
    return choices.front().id;
}

// ---- window device contexts -------------------------------------------------------------------

namespace {
HDC WindowDc(HWND hwnd, bool whole)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget())
        return nullptr;
    QWidget* w = impl->Widget();
    const bool painting = impl->bridge && impl->bridge->painting;
    if (whole)
        return NewWindowDc(w, hwnd, QPoint(0, 0), w->size(), painting);
    return NewWindowDc(w, hwnd, impl->ClientOrigin(), impl->ClientSize(), painting);
}
} // namespace

HDC GetDC(HWND hwnd) { return WindowDc(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return WindowDc(hwnd, true); }

CPaintDC::CPaintDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    m_hDC = WindowDc(m_hWnd, false);
    m_ps.hdc = m_hDC;
    WndImpl* impl = ImplOf(m_hWnd);
    if (!m_hDC || !impl)
        return;
    const QSize s = impl->ClientSize();
    m_ps.rcPaint = RECT{0, 0, s.width(), s.height()};
    if (impl->bridge && impl->bridge->painting && impl->bridge->current && impl->bridge->current->type() == QEvent::Paint) {
        const QRect r = static_cast<QPaintEvent*>(impl->bridge->current)->rect().translated(-impl->ClientOrigin()).intersected(QRect(QPoint(0, 0), s));
        m_ps.rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    m_ps.fErase = static_cast<BOOL>(::SendMessageW(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC), 0) == 0);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
        FreeDc(std::exchange(m_hDC, nullptr));
}

CClientDC::CClientDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    m_hDC = WindowDc(m_hWnd, false);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        FreeDc(std::exchange(m_hDC, nullptr));
}

CWindowDC::CWindowDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    m_hDC = WindowDc(m_hWnd, true);
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        FreeDc(std::exchange(m_hDC, nullptr));
}
