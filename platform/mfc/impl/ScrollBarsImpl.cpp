// The window scroll bars (ScrollBars.h): two QScrollBar children of the window's widget at its
// right and bottom edges, outside the client area. They take their input directly (the input
// step passes them by); their actions become WM_HSCROLL / WM_VSCROLL of the window.

#include "platform/mfc/ScrollBars.h"

#include "platform/mfc/impl/WndImpl.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace wq::mfc::detail {

namespace {

// The bar's own maximum cannot hold this value, since SetScrollInfo lowers it by the page: for a
// range of 0 to 99 and a page of 10 the bar runs to 90, and GetScrollInfo must still report 99.
constexpr char kMaxProperty[] = "wqScrollMax"; //< the range's maximum as the window set it

int Thickness(const QWidget* w) { return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w); }

UINT CodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

/** The bar of the window, made (hidden) on first use. */
QScrollBar* Bar(WndImpl* impl, int which, bool make)
{
    // A reference to the slot in the WndImpl, so that the assignment below is what later calls
    // find.
    QScrollBar*& bar = impl->scrollBars[which == SB_HORZ ? 0 : 1];
    QWidget* w = impl->Widget();
    if (bar || !make || !w)
        return bar;
    // The window's widget becomes the Qt parent and deletes the bar with itself.
    bar = new QScrollBar(which == SB_HORZ ? Qt::Horizontal : Qt::Vertical, w);
    bar->setProperty("wqNonClient", true);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setRange(0, 0);
    bar->setProperty(kMaxProperty, 100);
    bar->hide();
    const HWND hwnd = impl->hwnd;
    const UINT message = which == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hwnd, message, bar](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        // the window decides where the bar goes: it answers with SetScrollPos
        const int position = bar->sliderPosition();
        // When this signal comes Qt has moved sliderPosition but not yet value, and it copies the
        // one to the other afterwards. A SetScrollPos from the handler sets both, so its answer
        // stands. The position travels in 16 bits: 70000 arrives as 4464, and SIF_TRACKPOS gives
        // it whole.
        SendMessageW(hwnd, message, MAKEWPARAM(static_cast<WORD>(CodeOf(action)), static_cast<WORD>(position)), 0);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hwnd, message, bar] {
        SendMessageW(hwnd, message, MAKEWPARAM(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(bar->sliderPosition())), 0);
        SendMessageW(hwnd, message, MAKEWPARAM(static_cast<WORD>(SB_ENDSCROLL), 0), 0);
    });
    return bar;
}

// Null for SB_BOTH too: callers work on one bar at a time. With `make` false a bar that is not
// there yet stays unmade.
QScrollBar* Live(HWND hwnd, int which, bool make)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl && (which == SB_HORZ || which == SB_VERT) ? Bar(impl, which, make) : nullptr;
}

void Relayout(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl)
        return;
    impl->SendSize();
    if (QWidget* w = impl->Widget())
        w->update();
}

} // namespace

// isHidden tells what was asked of the bar, whereas isVisible would also be false as long as the
// window itself is not shown.
int ScrollBarExtent(const WndImpl* impl, int which)
{
    const QScrollBar* bar = impl->scrollBars[which == SB_HORZ ? 0 : 1];
    return bar && !bar->isHidden() ? Thickness(bar) : 0;
}

// Each bar begins where the client area ends: a client of 300 by 200 at (0, 0) puts the vertical
// bar at x 300, 200 high, and the horizontal one at y 200, 300 wide. The corner between them stays
// uncovered.
void PlaceScrollBars(WndImpl* impl)
{
    QWidget* w = impl->Widget();
    if (!w)
        return;
    const QPoint origin = impl->ClientOrigin();
    const QSize client = impl->ClientSize();
    // Outside the client area no child window shows: one that reaches past it (a page larger than
    // its scrolling view) stays under the bars.
    if (QScrollBar* v = impl->scrollBars[1]; v && !v->isHidden()) {
        v->setGeometry(origin.x() + client.width(), origin.y(), Thickness(v), client.height());
        v->raise();
    }
    if (QScrollBar* h = impl->scrollBars[0]; h && !h->isHidden()) {
        h->setGeometry(origin.x(), origin.y() + client.height(), client.width(), Thickness(h));
        h->raise();
    }
}

} // namespace wq::mfc::detail

using namespace wq::mfc::detail;

int SetScrollInfo(HWND hwnd, int which, const SCROLLINFO* info, BOOL)
{
    QScrollBar* bar = info ? Live(hwnd, which, true) : nullptr;
    if (!bar)
        return 0;
    int minimum = bar->minimum();
    int maximum = bar->property(kMaxProperty).toInt();
    int page = bar->pageStep();
    if (info->fMask & SIF_RANGE) {
        minimum = info->nMin;
        maximum = std::max(info->nMin, info->nMax);
    }
    // A page is at most the whole range: 0 to 99 with nPage 500 gives 100.
    if (info->fMask & SIF_PAGE)
        page = static_cast<int>(std::min<UINT>(info->nPage, static_cast<UINT>(maximum - minimum + 1)));
    const QSignalBlocker quiet(bar);
    bar->setProperty(kMaxProperty, maximum);
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(1);
    // the position runs from the minimum to the last place where a whole page still fits
    bar->setRange(minimum, std::max(minimum, maximum - std::max(page, 1) + 1));
    // After setRange, because setValue clamps to the range in force: with 0 to 90, nPos 95 becomes
    // 90.
    if (info->fMask & SIF_POS)
        bar->setValue(info->nPos);
    // A range that fits in one page needs no bar: 0 to 99 with page 100 hides it, or shows it
    // disabled under SIF_DISABLENOSCROLL.
    const bool needed = page == 0 ? maximum > minimum : maximum - minimum + 1 > page;
    const bool show = needed || (info->fMask & SIF_DISABLENOSCROLL);
    bar->setEnabled(needed);
    // Equal means that the bar's state differs from the wanted one; only then does the client area
    // change and need a new layout.
    if (show == bar->isHidden()) {
        bar->setVisible(show);
        Relayout(hwnd);
    }
    return bar->value();
}

BOOL GetScrollInfo(HWND hwnd, int which, SCROLLINFO* info)
{
    QScrollBar* bar = info ? Live(hwnd, which, false) : nullptr;
    if (!bar)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = bar->minimum();
        info->nMax = bar->property(kMaxProperty).toInt();
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = static_cast<UINT>(bar->pageStep());
    if (info->fMask & SIF_POS)
        info->nPos = bar->value();
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = bar->sliderPosition();
    return TRUE;
}

int SetScrollPos(HWND hwnd, int which, int pos, BOOL redraw)
{
    const int before = GetScrollPos(hwnd, which);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, which, &info, redraw);
    return before;
}

int GetScrollPos(HWND hwnd, int which)
{
    QScrollBar* bar = Live(hwnd, which, false);
    return bar ? bar->value() : 0;
}

BOOL SetScrollRange(HWND hwnd, int which, int minimum, int maximum, BOOL redraw)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    // SetScrollInfo answers with the position, where 0 may be a success, so Live decides the
    // result.
    return Live(hwnd, which, true) ? (SetScrollInfo(hwnd, which, &info, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int which, int* minimum, int* maximum)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, which, &info))
        return FALSE;
    if (minimum)
        *minimum = info.nMin;
    if (maximum)
        *maximum = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int which, BOOL show)
{
    bool changed = false;
    for (int w : {SB_HORZ, SB_VERT}) {
        if (which != w && which != SB_BOTH)
            continue;
        // Hiding does not make a bar that is not there yet.
        QScrollBar* bar = Live(hwnd, w, show != FALSE);
        if (bar && bar->isHidden() == (show != FALSE)) {
            bar->setVisible(show != FALSE);
            changed = true;
        }
    }
    if (changed)
        Relayout(hwnd);
    return IsWindow(hwnd);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT*, const RECT*)
{
    WndImpl* impl = ImplOf(hwnd);
    QWidget* w = impl ? impl->Widget() : nullptr;
    if (!w)
        return FALSE;
    // the children move with the content; the picture is drawn again at the new place
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        POINT p{r.left, r.top};
        // GetWindowRect gives screen coordinates, SetWindowPos takes those of the parent's client
        // area.
        ScreenToClient(hwnd, &p);
        // The order of the siblings must stay as it is, or the walk by GW_HWNDNEXT could skip or
        // repeat a child.
        SetWindowPos(child, nullptr, p.x + dx, p.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    impl->DropKeptPicture();
    w->update();
    return TRUE;
}
