// The window kinds by class name, and their makers.

#include "platform/mfc/impl/ControlKinds.h"

#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QWidget>

#include <algorithm>
#include <array>
#include <typeinfo>
#include <utility>

namespace wq::mfc::detail {

namespace {

// Turns a window class name and style into a control kind, and a kind into the Qt widget that
// plays the control or the CWnd object that stands for it. Both lookups run over constant tables,
// so nothing here holds state between calls. A kind settled from name and style picks a maker, and
// the widget it returns then gets the window flags, mouse tracking and focus policy common to the
// controls. The remaining functions convert message arguments and results for the control bridges:
// text, rectangles and times.
struct ClassEntry {
    const char16_t* name; //< lower case
    WndKind kind;
};

/** The class names of the controls; any other name makes a plain window. */
constexpr std::array<ClassEntry, 17> kClasses{{
    {u"button", WndKind::Button},
    {u"edit", WndKind::Edit},
    {u"combobox", WndKind::ComboBox},
    {u"static", WndKind::Static},
    {u"listbox", WndKind::ListBox},
    {u"msctls_progress32", WndKind::Progress},
    {u"msctls_trackbar32", WndKind::Slider},
    {u"sysdatetimepick32", WndKind::DateTime},
    {u"sysipaddress32", WndKind::IpAddress},
    {u"systabcontrol32", WndKind::Tab},
    {u"syslistview32", WndKind::ListView},
    {u"sysheader32", WndKind::Header},
    {u"systreeview32", WndKind::TreeView},
    {u"msctls_updown32", WndKind::Spin},
    {u"richedit20w", WndKind::RichEdit},
    {u"richedit50w", WndKind::RichEdit},
    {u"#32770", WndKind::Dialog},
}};

using Maker = Bridge* (*)(ControlArgs&);

struct MakerEntry {
    WndKind kind;
    Maker make;
};

// MakeWidget uses the row it finds with no fallback, so a new kind needs a row here before a
// window of that kind is made. Group boxes, owner-drawn buttons and multi-line edits have rows
// although no class name leads straight to them: KindOf derives them from the style.
constexpr std::array<MakerEntry, 20> kMakers{{
    {WndKind::Window, &MakePlainWindow},
    {WndKind::Dialog, &MakePlainWindow},
    {WndKind::Static, &MakeStatic},
    {WndKind::Button, &MakeButton},
    {WndKind::GroupBox, &MakeGroupBox},
    {WndKind::OwnerDrawButton, &MakeOwnerDrawButton},
    {WndKind::Edit, &MakeEdit},
    {WndKind::MultiEdit, &MakeMultiEdit},
    {WndKind::ComboBox, &MakeComboBox},
    {WndKind::ListBox, &MakeListBox},
    {WndKind::Progress, &MakeProgress},
    {WndKind::Slider, &MakeSlider},
    {WndKind::DateTime, &MakeDateTime},
    {WndKind::IpAddress, &MakeIpAddress},
    {WndKind::Tab, &MakeTab},
    {WndKind::ListView, &MakeListView},
    {WndKind::Header, &MakeHeader},
    {WndKind::TreeView, &MakeTreeView},
    {WndKind::Spin, &MakeSpin},
    {WndKind::RichEdit, &MakeRichEdit},
}};

} // namespace

// The name is lower-cased first because the table is compared exactly: "Button" with BS_GROUPBOX
// finds the "button" row and ends as GroupBox.
WndKind KindOf(const WCHAR* className, DWORD style)
{
    const std::u16string name = wq::afx::ToLower(className ? className : u"");
    const auto it = std::find_if(kClasses.begin(), kClasses.end(), [&](const ClassEntry& e) { return name == e.name; });
    if (it == kClasses.end())
        return WndKind::Window;
    if (it->kind == WndKind::Button) {
        // The button type is a number in the low bits, not a set of flags, so it is masked and
        // compared whole. BS_GROUPBOX (7) and BS_OWNERDRAW (11) share bits, and a plain bit test
        // would take one for the other.
        const DWORD type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX)
            return WndKind::GroupBox;
        if (type == BS_OWNERDRAW)
            return WndKind::OwnerDrawButton;
    }
    if (it->kind == WndKind::Edit && (style & ES_MULTILINE))
        return WndKind::MultiEdit;
    return it->kind;
}

// Keep this in step with OnlyLayerHandles: a class returned here but not listed there would be
// treated as a program's own. Kinds without a case, such as list and tree views, get a plain CWnd.
std::unique_ptr<CWnd> MakeOwnObject(WndKind kind)
{
    // Only the classes that add calls and no state of their own: an object of one stands for a
    // window exactly as a plain one does.
    switch (kind) {
    case WndKind::Static:
        return std::make_unique<CStatic>();
    case WndKind::Button:
    case WndKind::GroupBox:
    case WndKind::OwnerDrawButton:
        return std::make_unique<CButton>();
    case WndKind::Edit:
    case WndKind::MultiEdit:
        return std::make_unique<CEdit>();
    case WndKind::ComboBox:
        return std::make_unique<CComboBox>();
    case WndKind::ListBox:
        return std::make_unique<CListBox>();
    case WndKind::Progress:
        return std::make_unique<CProgressCtrl>();
    case WndKind::Slider:
        return std::make_unique<CSliderCtrl>();
    case WndKind::DateTime:
        return std::make_unique<CDateTimeCtrl>();
    case WndKind::IpAddress:
        return std::make_unique<CIPAddressCtrl>();
    case WndKind::Tab:
        return std::make_unique<CTabCtrl>();
    case WndKind::Spin:
        return std::make_unique<CSpinButtonCtrl>();
    default:
        return std::make_unique<CWnd>();
    }
}

// True when no program class can be handling the window's messages: it has no object, or its
// object is exactly one of the types MakeOwnObject creates. Without a record the answer is false.
bool OnlyLayerHandles(const WndImpl* impl)
{
    if (impl == nullptr)
        return false;
    if (impl->wnd == nullptr)
        return true;
    // The exact class: a program's class derived from one of these may handle anything.
    const std::type_info& type = typeid(*impl->wnd);
    return type == typeid(CWnd) || type == typeid(CStatic) || type == typeid(CButton) || type == typeid(CEdit) ||
        type == typeid(CComboBox) || type == typeid(CListBox) || type == typeid(CProgressCtrl) ||
        type == typeid(CSliderCtrl) || type == typeid(CDateTimeCtrl) || type == typeid(CIPAddressCtrl) ||
        type == typeid(CTabCtrl) || type == typeid(CSpinButtonCtrl);
}

Bridge* MakeWidget(WndKind kind, ControlArgs args)
{
    const auto it = std::find_if(kMakers.begin(), kMakers.end(), [&](const MakerEntry& e) { return e.kind == kind; });
    // Read before the maker runs, since the maker gets args by reference and may move things out
    // of it.
    const Qt::WindowFlags topFlags = args.topFlags;
    Bridge* bridge = it->make(args);
    QWidget* w = bridge->Widget();
    // a control made as a pop-up window is a window of its own
    if (topFlags != Qt::Widget && !w->isWindow())
        w->setWindowFlags(topFlags);
    // Checked after the flags are set, so a control just turned into a window counts too. Without
    // tracking, Qt reports mouse moves only while a button is held.
    if (w->isWindow())
        w->setMouseTracking(true);
    // Tab moves the focus through the dialog manager only, never along Qt's focus chain. A part
    // that hands its focus on (a scrolling control's viewport) is left alone: Qt passes a policy
    // set on it to the control, and the viewport's "no focus" would keep clicks from focusing it.
    const auto noTab = [](QWidget* x) {
        // Only the Tab bit goes: StrongFocus (11) becomes 10, which still takes focus by click.
        if (!x->focusProxy())
            x->setFocusPolicy(static_cast<Qt::FocusPolicy>(x->focusPolicy() & ~Qt::TabFocus));
    };
    noTab(w);
    // Reaches nested children too, but only those that exist by now; the date picker's calendar,
    // made on the first press, comes later.
    for (QWidget* inner : w->findChildren<QWidget*>())
        noTab(inner);
    return bridge;
}

QString TextArg(LPARAM l)
{
    const auto* s = reinterpret_cast<const WCHAR*>(l);
    return s ? QString::fromUtf16(s) : QString();
}

// `size` counts the terminating zero, the result does not: "Hello" with size 4 writes "Hel" and a
// zero and returns 3. Size 0 leaves early, as there is no room even for the zero.
LRESULT CopyOut(const QString& s, WPARAM size, LPARAM out)
{
    auto* buffer = reinterpret_cast<WCHAR*>(out);
    if (!buffer || size == 0)
        return 0;
    const qsizetype n = std::min<qsizetype>(s.size(), static_cast<qsizetype>(size) - 1);
    std::char_traits<char16_t>::copy(buffer, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

// Nothing bounds the copy: the caller's buffer must hold the text and its zero, six units for
// "Hello". With a null `out` only the length is returned.
LRESULT CopyWhole(const QString& s, LPARAM out)
{
    if (auto* buffer = reinterpret_cast<WCHAR*>(out)) {
        std::char_traits<char16_t>::copy(buffer, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
        buffer[s.size()] = 0;
    }
    return s.size();
}

int CompareNoCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

RECT ViewportToClient(const QAbstractScrollArea* view, const WndImpl* impl, const QRect& r)
{
    const QPoint p = view->viewport()->mapTo(view, r.topLeft()) - impl->ClientOrigin();
    // RECT's right and bottom lie just past the area, so width and height are added instead of
    // using QRect::right(), which is one less: x 2 and width 10 give right 12.
    return RECT{p.x(), p.y(), p.x() + r.width(), p.y() + r.height()};
}

// The fields are taken as `t` shows them, with no time zone conversion.
SYSTEMTIME ToSystemTime(const QDateTime& t)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.date().year());
    st.wMonth = static_cast<WORD>(t.date().month());
    // Qt counts Monday 1 to Sunday 7, SYSTEMTIME Sunday 0 to Saturday 6: the remainder turns 7
    // into 0 and leaves the other days alone.
    st.wDayOfWeek = static_cast<WORD>(t.date().dayOfWeek() % 7);
    st.wDay = static_cast<WORD>(t.date().day());
    st.wHour = static_cast<WORD>(t.time().hour());
    st.wMinute = static_cast<WORD>(t.time().minute());
    st.wSecond = static_cast<WORD>(t.time().second());
    st.wMilliseconds = static_cast<WORD>(t.time().msec());
    return st;
}

} // namespace wq::mfc::detail
