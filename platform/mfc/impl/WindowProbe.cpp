// The window probe of end-to-end tests (WindowProbe.h). It answers from the GUI thread, where the
// windows live, so that what it reports is what the operator sees between two messages.

#include "platform/mfc/impl/WindowProbe.h"

#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/ProbeItems.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/WndClassName.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/win/WinMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMenu>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace wq::mfc::detail {

namespace {

// What one answer may cost: a program with thousands of tree items or rows still answers in
// bounded time and bytes.
constexpr int kMaxItemsPerControl = 2000;

// An item line's last field: its check box and, in a tree, whether it has children and shows them.
constexpr unsigned kItemChecked = 1;
constexpr unsigned kItemUnchecked = 2;
constexpr unsigned kItemHasChildren = 4;
constexpr unsigned kItemExpanded = 8;
constexpr int kMaxColumns = 16;
constexpr size_t kMaxRequest = 64;
constexpr int kMaxDepth = 64;
constexpr int kMaxText = 4096; //< the characters of a window's text listed

std::string Escaped(const QString& text)
{
    std::string out;
    for (const char c : text.toUtf8().toStdString()) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

QString Text(const WCHAR* text) { return QString::fromUtf16(text); }

std::string TypeName(CWnd* wnd)
{
    if (!wnd)
        return "-";
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*wnd).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*wnd).name();
    std::free(name);
    return out;
}

std::string Handle(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

std::string Rect(RECT r)
{
    return std::to_string(r.left) + '\t' + std::to_string(r.top) + '\t' + std::to_string(r.right) + '\t' +
        std::to_string(r.bottom);
}

RECT ScreenRect(HWND control, RECT r)
{
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ::ClientToScreen(control, &topLeft);
    ::ClientToScreen(control, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void TreeItems(HWND tree, std::string& out)
{
    int listed = 0;
    const HTREEITEM selected = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // Depth first with an explicit walk: parent links bring us back up, so no recursion.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    int level = 0;
    while (item && listed < kMaxItemsPerControl) {
        ++listed;
        RECT r{};
        std::memcpy(&r, &item, sizeof item); // TVM_GETITEMRECT takes the item in the rectangle
        const bool shown = ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)) != 0;
        if (shown) {
            WCHAR buffer[512] = {};
            TVITEMW it{TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN, item, 0, TVIS_EXPANDED | TVIS_STATEIMAGEMASK, buffer, 512, 0, 0, 0, 0};
            ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
            const unsigned checkImage = (it.state & TVIS_STATEIMAGEMASK) >> 12;
            const unsigned state = (checkImage == 2 ? kItemChecked : checkImage == 1 ? kItemUnchecked : 0u) |
                (it.cChildren != 0 ? kItemHasChildren : 0u) | ((it.state & TVIS_EXPANDED) != 0 ? kItemExpanded : 0u);
            out += "item\t" + Handle(tree) + '\t' + std::to_string(level) + '\t' + (item == selected ? "1" : "0") +
                '\t' + Rect(ScreenRect(tree, r)) + '\t' + Escaped(Text(buffer)) + '\t' + std::to_string(state) + '\n';
        }
        // Only shown items can have shown children: a collapsed branch is passed over.
        const HTREEITEM child =
            shown ? reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)))
                  : nullptr;
        if (child && level < kMaxDepth) {
            item = child;
            ++level;
            continue;
        }
        for (;;) {
            const HTREEITEM next =
                reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
            if (next) {
                item = next;
                break;
            }
            item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
            --level;
            if (!item)
                break;
        }
    }
}

void ListRows(HWND list, std::string& out)
{
    const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    int columns = header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    columns = columns < 1 ? 1 : (columns > kMaxColumns ? kMaxColumns : columns);
    for (int row = 0; row < rows && row < kMaxItemsPerControl; ++row) {
        RECT r{};
        r.left = LVIR_BOUNDS;
        if (!::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)))
            continue;
        QString text;
        for (int column = 0; column < columns; ++column) {
            WCHAR buffer[512] = {};
            LVITEMW it{LVIF_TEXT, row, column, 0, 0, buffer, 512, 0, 0};
            ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
            if (column > 0)
                text += QLatin1Char('\t');
            text += Text(buffer);
        }
        const bool selected = (::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
        const bool boxes = (::SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES) != 0;
        const auto checkImage = static_cast<unsigned>(
            (::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12);
        unsigned state = !boxes ? 0u : checkImage == 2 ? kItemChecked : kItemUnchecked;
        if (!boxes) {
            // Boxes drawn in the cells by a list of a layer above: it tells their state.
            const LRESULT drawn = ::SendMessageW(list, ProbeRowCheckMessage(), static_cast<WPARAM>(row), 0);
            state = drawn == ProbeRowTicked ? kItemChecked : drawn == ProbeRowUnticked ? kItemUnchecked : 0u;
        }
        out += "item\t" + Handle(list) + '\t' + std::to_string(row) + '\t' + (selected ? "1" : "0") + '\t' +
            Rect(ScreenRect(list, r)) + '\t' + Escaped(text) + '\t' + std::to_string(state) + '\n';
    }
}

/** Items of a control of a layer above, or texts a window draws itself: they answer
 *  ProbeItemsMessage. */
class ItemLines final : public ProbeItemSink {
public:
    ItemLines(HWND control, std::string& out) : m_control(control), m_out(out) {}
    void Add(int level, bool selected, const RECT& screen, const std::u16string& text) override
    {
        if (m_count++ >= kMaxItemsPerControl)
            return;
        m_out += "item\t" + Handle(m_control) + '\t' + std::to_string(level) + '\t' + (selected ? "1" : "0") + '\t' +
            Rect(screen) + '\t' + Escaped(QString::fromStdU16String(text)) + '\n';
    }

private:
    HWND m_control;
    std::string& m_out;
    int m_count = 0;
};

/** Whether a window's own label is drawn cut: 1 when its text needs more room than the control
 *  leaves it (a push button's face, the room beside a check box's or radio button's box, a text
 *  static's area with its line breaks), 0 when it shows whole, -1 for the other windows. */
int LabelCut(HWND hwnd, const QString& kind, const QString& text)
{
    if (text.isEmpty())
        return -1;
    QWidget* w = WidgetOf(hwnd);
    const WndImpl* impl = ImplOf(hwnd);
    if (w == nullptr || impl == nullptr)
        return -1;
    if (kind == QLatin1String("Button")) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button == nullptr)
            return -1; // owner-drawn, group boxes: their programs and the layer draw them
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement room = qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                              : QStyle::SE_PushButtonContents;
        const QRect available = button->style()->subElementRect(room, &option, button);
        const QSize needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, option.text);
        return needed.width() > available.width() || needed.height() > available.height() ? 1 : 0;
    }
    if (kind != QLatin1String("Static"))
        return -1;
    const DWORD type = impl->style & SS_TYPEMASK;
    if ((type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) ||
        (impl->style & SS_ELLIPSISMASK) != 0)
        return -1; // pictures, frames, owner-drawn statics; cut on purpose with an ellipsis
    // As the static draws it (StaticControl.cpp): wrapped at words unless it is one line.
    const bool oneLine = type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE || (impl->style & SS_CENTERIMAGE);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, impl->font ? impl->font : DefaultGuiFont());
    RECT needed = client;
    const std::u16string label = text.toStdU16String();
    DrawTextW(dc, label.c_str(), int(label.size()), &needed,
              DT_CALCRECT | (oneLine ? DT_SINGLELINE : DT_WORDBREAK) | ((impl->style & SS_NOPREFIX) ? DT_NOPREFIX : 0));
    DeleteDC(dc);
    return needed.right - needed.left > client.right - client.left || needed.bottom - needed.top > client.bottom - client.top ? 1
                                                                                                                            : 0;
}

/** What a window's label was last measured with, and what came out. */
struct MeasuredLabel {
    QString text;
    QSize size;
    RECT client{};
    DWORD style = 0;
    DWORD exStyle = 0;
    HFONT font = nullptr;
    QFont widgetFont;
    const QStyle* look = nullptr;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int cut = -1;

    bool SameAs(const MeasuredLabel& o) const
    {
        return text == o.text && size == o.size && std::memcmp(&client, &o.client, sizeof client) == 0 && style == o.style &&
            exStyle == o.exStyle && font == o.font && look == o.look && direction == o.direction && widgetFont == o.widgetFont;
    }
};

/** The labels measured, by window: a reading lists the same hundreds of labels as the one before
 *  (a test polls every 30 ms or so), and measuring one lays its text out. The GUI thread's alone. */
std::unordered_map<HWND, MeasuredLabel>& MeasuredLabels()
{
    static std::unordered_map<HWND, MeasuredLabel> labels;
    return labels;
}

/** LabelCut, measured again only when what it depends on changed since the last reading: the
 *  text, the font, the size, the styles and the look. */
int KnownLabelCut(HWND hwnd, const QString& kind, const QString& text)
{
    const QWidget* w = WidgetOf(hwnd);
    const WndImpl* impl = ImplOf(hwnd);
    if (text.isEmpty() || w == nullptr || impl == nullptr)
        return LabelCut(hwnd, kind, text);
    MeasuredLabel now{text, w->size(), {}, impl->style, impl->exStyle, impl->font, w->font(), w->style(), w->layoutDirection()};
    ::GetClientRect(hwnd, &now.client);
    MeasuredLabel& known = MeasuredLabels()[hwnd];
    if (known.look == nullptr || !known.SameAs(now)) {
        now.cut = LabelCut(hwnd, kind, text);
        known = std::move(now);
    }
    return known.cut;
}

/** The client area on the screen: what the window shows of its content, without its border and
 *  scroll bars. */
RECT ClientOnScreen(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    return ScreenRect(hwnd, client);
}

/** How a top-level window reaches the screen: "raster" (painted into memory and copied),
 *  "opengl" (every repaint a GL buffer swap, as a window holding an OpenGL or Qt Quick child
 *  becomes), another kind, or "-" for a child window or one not made yet. */
const char* SurfaceOf(HWND hwnd, int depth)
{
    const QWidget* w = depth == 0 ? WidgetOf(hwnd) : nullptr;
    const QWindow* window = w != nullptr ? w->windowHandle() : nullptr;
    if (window == nullptr)
        return "-";
    switch (window->surfaceType()) {
    case QSurface::RasterSurface: return "raster";
    case QSurface::OpenGLSurface: return "opengl";
    default: return "other";
    }
}

/** A read of a window (its text, a box's check): the layer's answer at once where only the layer
 *  handles the window's messages (most controls of a dialog: its answer is the same whichever
 *  way it is asked), else the message through the window's handling. A reading lists hundreds
 *  of windows, and the way through the handling costs more than the answer. */
LRESULT Read(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (WndImpl* impl = ImplOf(hwnd); impl != nullptr && impl->Widget() != nullptr && OnlyLayerHandles(impl))
        return impl->DefaultProc(message, wParam, lParam);
    return ::SendMessageW(hwnd, message, wParam, lParam);
}

/** A window's text, its first kMaxText characters. Read at once, without asking for the length
 *  first. */
QString WindowText(HWND hwnd)
{
    static WCHAR buffer[kMaxText + 1]; // the GUI thread's alone
    const int copied = static_cast<int>(Read(hwnd, WM_GETTEXT, kMaxText + 1, reinterpret_cast<LPARAM>(buffer)));
    buffer[std::clamp(copied, 0, kMaxText)] = u'\0';
    return Text(buffer);
}

void ListWindow(HWND hwnd, HWND parent, int depth, HWND focus, std::string& out)
{
    WCHAR className[64] = {};
    ::GetClassNameW(hwnd, className, 64);
    const QString kind = Text(className);
    QString text;
    const bool password = kind == QLatin1String("Edit") && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_PASSWORD);
    if (password) {
        text = QStringLiteral("*"); // never the secret itself
    } else {
        text = WindowText(hwnd);
    }
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    out += "window\t" + std::to_string(depth) + '\t' + Handle(hwnd) + '\t' + Handle(parent) + '\t' +
        Escaped(kind.isEmpty() ? QStringLiteral("-") : kind) + '\t' + TypeName(CWnd::FromHandlePermanent(hwnd)) + '\t' +
        std::to_string(::GetDlgCtrlID(hwnd)) + '\t' + (::IsWindowVisible(hwnd) ? "1" : "0") + '\t' +
        (::IsWindowEnabled(hwnd) ? "1" : "0") + '\t' + (hwnd == focus ? "1" : "0") + '\t' + Rect(r) + '\t' +
        Escaped(text) + '\t' +
        std::to_string(kind == QLatin1String("Button")     ? static_cast<int>(Read(hwnd, BM_GETCHECK, 0, 0))
                       : kind == QLatin1String("ComboBox") ? static_cast<int>(Read(hwnd, CB_GETDROPPEDSTATE, 0, 0))
                                                           : -1) +
        '\t' + std::to_string(password ? -1 : KnownLabelCut(hwnd, kind, text)) + '\t' + Rect(ClientOnScreen(hwnd)) + '\t' +
        SurfaceOf(hwnd, depth) + '\n';
    if (kind == QLatin1String("SysTreeView32"))
        TreeItems(hwnd, out);
    else if (kind == QLatin1String("SysListView32"))
        ListRows(hwnd, out);
    else if (!OnlyLayerHandles(ImplOf(hwnd))) {
        // A window of a layer above, or a dialog or field that draws texts of its own (a main
        // instruction, a hint), lists them; every other window answers nothing, the layer's
        // own windows among them.
        ItemLines sink(hwnd, out);
        ::SendMessageW(hwnd, ProbeItemsMessage(), reinterpret_cast<WPARAM>(static_cast<ProbeItemSink*>(&sink)), 0);
    }
    if (depth >= kMaxDepth)
        return;
    for (const HWND child : ChildWindows(hwnd))
        ListWindow(child, hwnd, depth + 1, focus, out);
}

/** A message box of the layer (a toolkit dialog, not a window of its own): its text and its
 *  buttons, with the focus where the keys go. */
void ListMessageBox(QMessageBox& box, std::string& out)
{
    const auto line = [&](int depth, const QWidget& w, const QWidget* parent, const char* kind, const char* type,
                          const QString& text) {
        const QRect g = depth == 0 ? w.frameGeometry() : QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
        const bool focus = box.isActiveWindow() && QApplication::focusWidget() == &w;
        out += "window\t" + std::to_string(depth) + '\t' + std::to_string(reinterpret_cast<uintptr_t>(&w)) + '\t' +
            std::to_string(reinterpret_cast<uintptr_t>(parent)) + '\t' + kind + '\t' + type + "\t0\t" +
            (w.isVisible() ? "1" : "0") + '\t' + (w.isEnabled() ? "1" : "0") + '\t' + (focus ? "1" : "0") + '\t' +
            Rect(RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}) + '\t' + Escaped(text) + "\t-1\n";
    };
    line(0, box, nullptr, "#32770", "MessageBox", box.text());
    for (QAbstractButton* button : box.buttons())
        line(1, *button, &box, "Button", "MessageBoxButton", button->text());
}

/** An open menu of the layer (a toolkit pop-up): its items as children, the active one with
 *  the focus when the keys are in this menu (the innermost open sub-menu has them; the item of
 *  a menu above it that opened it stays active without them). */
void ListMenu(QMenu& menu, std::string& out)
{
    const bool keys = QApplication::activePopupWidget() == &menu;
    const QRect g = menu.geometry();
    out += "window\t0\t" + std::to_string(reinterpret_cast<uintptr_t>(&menu)) + "\t0\t#32768\tMenuPopup\t0\t1\t1\t0\t" +
        Rect(RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}) + "\t\t-1\n";
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QRect a = menu.actionGeometry(action).translated(g.topLeft());
        out += "window\t1\t" + std::to_string(reinterpret_cast<uintptr_t>(action)) + '\t' +
            std::to_string(reinterpret_cast<uintptr_t>(&menu)) + "\tMenuItem\tMenuItem\t0\t1\t" +
            (action->isEnabled() ? "1" : "0") + '\t' + (keys && menu.activeAction() == action ? "1" : "0") + '\t' +
            Rect(RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()}) + '\t' + Escaped(action->text()) +
            '\t' + (action->isCheckable() ? (action->isChecked() ? "1" : "0") : "-1") + '\n';
    }
}

std::string ListWindows()
{
    std::erase_if(MeasuredLabels(), [](const auto& label) { return ImplOf(label.first) == nullptr; }); // windows gone
    std::string out;
    const HWND focus = ::GetFocus();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (const HWND hwnd = HwndProperty(top))
            ListWindow(hwnd, nullptr, 0, focus, out);
        else if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible())
            ListMessageBox(*box, out);
        else if (auto* menu = qobject_cast<QMenu*>(top); menu != nullptr && menu->isVisible())
            ListMenu(*menu, out);
    }
    return out + "end\n";
}

/** Whether `folder` belongs to this user and nobody else may enter or change it. */
bool PrivateFolder(const std::string& folder)
{
    struct stat st{};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0;
}

} // namespace

class WindowProbe {
public:
    WindowProbe(int listener, std::string path) : m_listener(listener), m_path(std::move(path))
    {
        m_accept = new QSocketNotifier(m_listener, QSocketNotifier::Read);
        QObject::connect(m_accept, &QSocketNotifier::activated, [this] { Accept(); });
    }
    ~WindowProbe()
    {
        EndClient();
        delete m_accept;
        ::close(m_listener);
        ::unlink(m_path.c_str());
    }
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

private:
    void Accept()
    {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        ucred peer{};
        socklen_t size = sizeof peer;
        // One client at a time, and only one of this user.
        if (m_client >= 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
            ::close(fd);
            return;
        }
        m_client = fd;
        m_request.clear();
        m_read = new QSocketNotifier(m_client, QSocketNotifier::Read);
        QObject::connect(m_read, &QSocketNotifier::activated, [this] { Read(); });
    }
    void Read()
    {
        char buffer[kMaxRequest];
        const ssize_t n = ::read(m_client, buffer, sizeof buffer);
        if (n <= 0) {
            if (n == 0 || (errno != EAGAIN && errno != EINTR))
                EndClient();
            return;
        }
        m_request.append(buffer, static_cast<size_t>(n));
        const size_t end = m_request.find('\n');
        if (end == std::string::npos) {
            if (m_request.size() > kMaxRequest)
                EndClient();
            return;
        }
        const std::string request = m_request.substr(0, end);
        Answer(request == "windows" ? ListWindows() : "error unknown request\nend\n");
        EndClient();
    }
    void Answer(const std::string& text)
    {
        // The client reads the whole answer at once; a client that stops reading is dropped after
        // a few seconds rather than holding the program.
        const int flags = ::fcntl(m_client, F_GETFL);
        ::fcntl(m_client, F_SETFL, flags & ~O_NONBLOCK);
        timeval limit{3, 0};
        ::setsockopt(m_client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(m_client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }
    void EndClient()
    {
        if (m_read) {
            m_read->setEnabled(false);
            m_read->deleteLater();
            m_read = nullptr;
        }
        if (m_client >= 0)
            ::close(m_client);
        m_client = -1;
    }

    int m_listener;
    std::string m_path;
    QSocketNotifier* m_accept = nullptr;
    QSocketNotifier* m_read = nullptr;
    int m_client = -1;
    std::string m_request;
};

void StopWindowProbe(WindowProbe* probe) { delete probe; }

} // namespace wq::mfc::detail

namespace wq::mfc {

UINT ProbeItemsMessage()
{
    static const UINT message = ::RegisterWindowMessageW(u"WqProbeItems");
    return message;
}

UINT ProbeRowCheckMessage()
{
    static const UINT message = ::RegisterWindowMessageW(u"WqProbeRowCheck");
    return message;
}

} // namespace wq::mfc

namespace wq::mfc::detail {

WindowProbePtr StartWindowProbe()
{
    const char* path = std::getenv("WQ_WINDOW_PROBE");
    if (!path || !*path)
        return nullptr;
    const std::string socketPath = path;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t slash = socketPath.rfind('/');
    if (socketPath.size() >= sizeof address.sun_path || slash == std::string::npos || slash == 0 ||
        !PrivateFolder(socketPath.substr(0, slash)))
        return nullptr;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    // The folder is open to nobody else, so the socket is never reachable before it has its
    // mode 0600 (the umask is process-wide and other threads run already: it stays as it is).
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!bound || ::chmod(socketPath.c_str(), 0600) != 0 || ::listen(fd, 4) != 0) {
        if (bound)
            ::unlink(socketPath.c_str());
        ::close(fd);
        return nullptr;
    }
    return WindowProbePtr(new WindowProbe(fd, socketPath));
}

} // namespace wq::mfc::detail
