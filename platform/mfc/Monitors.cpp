/*
 * Builds one desktop out of the monitors of the X screens and answers the Win32 monitor calls from
 * it. XScreens asks the X server for outputs, ScreenGroups sorts Qt's screens by X screen,
 * ReadDesktop merges the two, and LayOutMonitors places the X screens side by side in common
 * coordinates. The result is kept in Cached: enumerating monitors reads it afresh, while lookups,
 * window fitting and pointer queries use what was last read. MonitorIndexFor makes the choice of a
 * monitor for a rectangle, and HandleOf turns a monitor into the number that callers hold.
 */
#include "platform/mfc/Monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xinerama.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace wq::mfc {

// Puts the first X screen at its own coordinates and appends the others to the right, tops aligned
// with the first. One offset per screen is appended to offsets, in input order and also for
// screens without outputs, because ReadDesktop pairs them with its groups by index. offsets may be
// null. Each screen yields at least one monitor.
std::vector<MonitorArea> LayOutMonitors(const std::vector<ScreenOutputs>& screens, std::vector<QPoint>* offsets)
{
    std::vector<MonitorArea> monitors;
    int right = 0;
    for (size_t s = 0; s < screens.size(); ++s) {
        const ScreenOutputs& screen = screens[s];
        const QRect whole = screen.area;
        // Screens tend to start at 0,0 each and would cover one another. With 1920x1080 and
        // 1280x1024, right is 1920 after the first, so the second moves by (1920, 0) and covers x
        // 1920 to 3199; right then becomes 3200. QRect::right() is the last column inside, hence
        // the + 1 above and below.
        const QPoint offset = s == 0 ? QPoint(0, 0) : QPoint(right - whole.left(), screens[0].area.top() - whole.top());
        if (offsets)
            offsets->push_back(offset);
        right = s == 0 ? whole.right() + 1 : std::max(right, whole.translated(offset).right() + 1);
        // An invalid available area counts as the whole screen, so that no monitor loses its work
        // area for want of an answer.
        const QRect available = screen.available.isValid() ? screen.available.intersected(whole) : whole;
        std::vector<QRect> outputs;
        std::vector<std::u16string> names;
        for (size_t o = 0; o < screen.outputs.size(); ++o) {
            const QRect r = screen.outputs[o].intersected(whole);
            if (r.isEmpty() || std::find(outputs.begin(), outputs.end(), r) != outputs.end())
                continue; // outside its screen, or a mirror of another output
            outputs.push_back(r);
            names.push_back(o < screen.names.size() ? screen.names[o] : std::u16string());
        }
        // No usable output leaves the screen as one monitor, named after the first name given, if
        // there is one. ReadDesktop relies on this for a plain single-screen setup.
        if (outputs.empty()) {
            outputs.push_back(whole);
            names.push_back(screen.names.empty() ? std::u16string() : screen.names.front());
        }
        // The primary monitor lies on the first X screen; an index out of range falls to that
        // screen's first output. With at least one screen, exactly one monitor gets the flag.
        const int primary = s == 0 && screen.primary >= 0 && size_t(screen.primary) < outputs.size() ? screen.primary : 0;
        for (size_t o = 0; o < outputs.size(); ++o) {
            MonitorArea area;
            area.monitor = outputs[o].translated(offset);
            const QRect work = outputs[o].intersected(available);
            // A monitor that the available area does not touch keeps its full area as work area,
            // so callers do not get an empty rectangle to place windows in.
            area.work = (work.isEmpty() ? outputs[o] : work).translated(offset);
            area.primary = s == 0 && int(o) == primary;
            // monitors.size() is still the count before this one, so the first unnamed monitor
            // ends in 1 and the fourth in 4. The digit runs over all X screens, not per screen.
            area.name = names[o].empty() ? u"\\\\.\\DISPLAY" + std::u16string(1, char16_t(u'1' + monitors.size() % 9))
                                         : names[o];
            monitors.push_back(area);
        }
    }
    return monitors;
}

namespace {

/** The X screens of the display as this process's own connection sees them: the default one
 *  first. Empty where the windows do not run on X11. */
class XScreens {
public:
    // One connection for the process, opened when first needed and kept.
    static XScreens& Instance()
    {
        static XScreens screens;
        return screens;
    }

    /** Where the pointer is: which X screen (in the order above) and where on it; nothing where
     *  the display cannot be asked. */
    std::optional<std::pair<size_t, QPoint>> Pointer()
    {
        if (!Connect())
            return std::nullopt;
        const std::vector<xcb_window_t> roots = Roots();
        if (roots.empty())
            return std::nullopt;
        // Any root will do for the question, since the answer covers the whole display; the first
        // is taken.
        Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, roots.front()), nullptr), &std::free);
        if (!reply)
            return std::nullopt;
        // The reply names the root of the screen the pointer is on, and where on that root.
        const auto at = std::find(roots.begin(), roots.end(), reply->root);
        if (at == roots.end())
            return std::nullopt;
        return std::make_pair(size_t(at - roots.begin()), QPoint(reply->root_x, reply->root_y));
    }

    /** The outputs of each X screen, in the order above. */
    std::vector<ScreenOutputs> Read()
    {
        std::vector<ScreenOutputs> result;
        if (!Connect())
            return result;
        const std::vector<const xcb_screen_t*> roots = Screens();
        for (const xcb_screen_t* root : roots) {
            ScreenOutputs screen;
            // In the screen's own coordinates, which start at 0,0. ReadDesktop later shifts the
            // outputs to where Qt has the screen.
            screen.area = QRect(0, 0, root->width_in_pixels, root->height_in_pixels);
            ReadMonitors(root->root, screen);
            // Fewer than two monitors may mean that the server tells its layout through Xinerama
            // alone. Xinerama speaks for the display as a whole, so it is asked just when there is
            // one X screen. The lists are cleared first; if no heads come back they stay empty,
            // and ReadDesktop fills in from Qt.
            if (screen.outputs.size() < 2 && roots.size() == 1) {
                screen.outputs.clear();
                screen.names.clear();
                ReadHeads(screen);
            }
            result.push_back(std::move(screen));
        }
        return result;
    }

private:
    // xcb allocates replies with malloc and leaves them to the caller, so they are released with
    // free. A failed request gives a null reply, which each user checks.
    template <typename T>
    using Reply = std::unique_ptr<T, decltype(&std::free)>;

    /** The X screens, the default one first. */
    std::vector<const xcb_screen_t*> Screens() const
    {
        std::vector<const xcb_screen_t*> screens;
        int number = 0;
        // The default screen is inserted at the front and the others keep their order: with three
        // screens and default 1 the list grows as 0, then 1 0, then 1 0 2. Pointer() and Read()
        // both count in this order, so their indices agree.
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem;
             xcb_screen_next(&it), ++number)
            screens.insert(number == m_default ? screens.begin() : screens.end(), it.data);
        return screens;
    }
    std::vector<xcb_window_t> Roots() const
    {
        std::vector<xcb_window_t> roots;
        for (const xcb_screen_t* screen : Screens())
            roots.push_back(screen->root);
        return roots;
    }

    bool Has(xcb_extension_t& extension)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(m_connection, &extension);
        return data != nullptr && data->present != 0;
    }

    // Opens the connection on first use and finds out which extensions can be asked; the other
    // queries start with it. xcb_connect returns an object even on failure, so a failed attempt
    // leaves m_connection set and is not repeated: later calls just report its error state.
    bool Connect()
    {
        if (m_connection != nullptr)
            return xcb_connection_has_error(m_connection) == 0;
        // On another Qt platform the X screens would not describe where the windows are, so
        // nothing is opened and callers fall back to Qt.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || std::getenv("DISPLAY") == nullptr)
            return false;
        m_connection = xcb_connect(nullptr, &m_default);
        if (xcb_connection_has_error(m_connection) != 0)
            return false;
        // A request of an extension the server lacks closes the connection: each is asked about
        // only where the server has it.
        if (Has(xcb_randr_id)) {
            Reply<xcb_randr_query_version_reply_t> randr(
                xcb_randr_query_version_reply(m_connection, xcb_randr_query_version(m_connection, 1, 5), nullptr), &std::free);
            // The monitor list came with RandR 1.5, so an older server is not asked for it.
            m_randr15 = randr && (randr->major_version > 1 || (randr->major_version == 1 && randr->minor_version >= 5));
        }
        if (Has(xcb_xinerama_id)) {
            Reply<xcb_xinerama_is_active_reply_t> xinerama(
                xcb_xinerama_is_active_reply(m_connection, xcb_xinerama_is_active(m_connection), nullptr), &std::free);
            m_xinerama = xinerama && xinerama->state != 0;
        }
        return true;
    }

    /** The screen's RandR monitors (the outputs, or monitors the user laid over them). */
    void ReadMonitors(xcb_window_t root, ScreenOutputs& screen)
    {
        if (!m_randr15)
            return;
        // The last argument asks for active monitors only.
        Reply<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(m_connection, xcb_randr_get_monitors(m_connection, root, 1), nullptr), &std::free);
        if (!reply)
            return;
        for (xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            // Taken before the monitor is added, so the size is the index it is about to get.
            if (it.data->primary)
                screen.primary = int(screen.outputs.size());
            screen.outputs.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
            screen.names.push_back(AtomName(it.data->name));
        }
    }

    /** Xinerama's heads, of a display with one X screen. */
    void ReadHeads(ScreenOutputs& screen)
    {
        // Fills in rectangles without names; LayOutMonitors then numbers the monitors. With fewer
        // than two heads the screen is left as it was.
        if (!m_xinerama)
            return;
        Reply<xcb_xinerama_query_screens_reply_t> reply(
            xcb_xinerama_query_screens_reply(m_connection, xcb_xinerama_query_screens(m_connection), nullptr), &std::free);
        if (!reply)
            return;
        const xcb_xinerama_screen_info_t* heads = xcb_xinerama_query_screens_screen_info(reply.get());
        std::vector<QRect> found;
        for (int i = 0; i < xcb_xinerama_query_screens_screen_info_length(reply.get()); ++i)
            found.emplace_back(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height);
        // Heads that overlap each other describe separate X screens, not parts of this one.
        for (size_t a = 0; a < found.size(); ++a)
            for (size_t b = a + 1; b < found.size(); ++b)
                if (found[a].intersects(found[b]))
                    return;
        if (found.size() >= 2)
            screen.outputs = found;
    }

    std::u16string AtomName(xcb_atom_t atom)
    {
        Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr), &std::free);
        if (!reply)
            return {};
        // The name in the reply has no terminating zero, so its length must be passed along.
        const std::string name(xcb_get_atom_name_name(reply.get()), size_t(xcb_get_atom_name_name_length(reply.get())));
        return QString::fromStdString(name).toStdU16String();
    }

    xcb_connection_t* m_connection = nullptr;
    // Number of the default screen, written by xcb_connect from the display setting.
    int m_default = 0;
    bool m_randr15 = false;
    bool m_xinerama = false;
};

/** Qt's screens by X screen (virtual desktop), in the order Qt lists them. */
std::vector<std::vector<QScreen*>> ScreenGroups()
{
    std::vector<std::vector<QScreen*>> groups;
    if (!qGuiApp)
        return groups;
    for (QScreen* screen : QGuiApplication::screens()) {
        auto group = std::find_if(groups.begin(), groups.end(), [screen](const std::vector<QScreen*>& g) {
            return g.front()->virtualSiblings().contains(screen);
        });
        if (group == groups.end())
            groups.push_back({screen});
        else
            group->push_back(screen);
    }
    return groups;
}

// One reading of the desktop. monitors and screenOf run in parallel and must be filled together;
// origins has one entry per X screen, its offset being what LayOutMonitors added to Qt's
// coordinates.
struct Desktop {
    std::vector<MonitorArea> monitors;
    std::vector<QScreen*> screenOf; //< by monitor: the Qt screen that shows it
    std::vector<std::pair<std::vector<QScreen*>, QPoint>> origins; //< by X screen
};

Desktop ReadDesktop()
{
    Desktop desktop;
    const std::vector<std::vector<QScreen*>> groups = ScreenGroups();
    std::vector<ScreenOutputs> reported = XScreens::Instance().Read();
    std::vector<ScreenOutputs> screens;
    for (size_t g = 0; g < groups.size(); ++g) {
        // In Qt's coordinates of the group, which are the X screen's own.
        const QRect virtualArea = groups[g].front()->virtualGeometry();
        ScreenOutputs screen;
        // The server's list and Qt's groups are matched by position, and the equal size is the
        // check that they mean the same screen in the same units. Where the sizes differ, as under
        // a scaling of Qt's coordinates, the server's outputs are dropped and Qt's own screens are
        // used below.
        if (g < reported.size() && reported[g].area.size() == virtualArea.size()) {
            screen = reported[g];
            for (QRect& output : screen.outputs)
                output.translate(virtualArea.topLeft());
        }
        screen.area = virtualArea;
        screen.available = groups[g].front()->availableVirtualGeometry();
        // With a single Qt screen the list is left empty on purpose: LayOutMonitors makes the
        // whole area one monitor, and the name added below goes to it.
        if (screen.outputs.empty() && groups[g].size() > 1)
            for (QScreen* s : groups[g]) {
                if (s == QGuiApplication::primaryScreen())
                    screen.primary = int(screen.outputs.size());
                screen.outputs.push_back(s->geometry());
                screen.names.push_back(s->name().toStdU16String());
            }
        if (screen.names.empty() && screen.outputs.empty())
            screen.names.push_back(groups[g].front()->name().toStdU16String());
        screens.push_back(std::move(screen));
    }
    std::vector<QPoint> offsets;
    desktop.monitors = LayOutMonitors(screens, &offsets);
    for (size_t g = 0; g < groups.size(); ++g)
        desktop.origins.emplace_back(groups[g], offsets[g]);
    for (const MonitorArea& area : desktop.monitors) {
        // Starts from the primary screen, so a monitor whose centre lies on no Qt screen still
        // gets one. Qt's geometry is shifted by the group's origin first, because the monitors are
        // already in desktop coordinates.
        QScreen* best = QGuiApplication::primaryScreen();
        for (const auto& [group, origin] : desktop.origins)
            for (QScreen* s : group)
                if (s->geometry().translated(origin).contains(area.monitor.center()))
                    best = s;
        desktop.screenOf.push_back(best);
    }
    return desktop;
}

/** The desktop as last read; read again by every enumeration. */
Desktop& Cached(bool refresh)
{
    static Desktop desktop;
    static bool read = false;
    if (refresh || !read) {
        desktop = ReadDesktop();
        read = true;
    }
    return desktop;
}

/** Handles stay with a monitor (its place and name) for the process's life, never reused. */
HMONITOR HandleOf(const MonitorArea& area)
{
    static std::vector<std::tuple<int, int, int, int, std::u16string>> known;
    const auto key = std::make_tuple(area.monitor.x(), area.monitor.y(), area.monitor.width(), area.monitor.height(), area.name);
    auto it = std::find(known.begin(), known.end(), key);
    if (it == known.end())
        it = known.insert(known.end(), key);
    return reinterpret_cast<HMONITOR>(uintptr_t(0x4E000000u + uintptr_t(it - known.begin()))); // NOLINT: an opaque number
}

// RECT excludes its right and bottom edges while QRect::right() is the last column inside: a width
// of 1920 from 0 gives right() 1919 but RECT.right 1920.
RECT ToRect(const QRect& r)
{
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

long long Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// Zero inside the rectangle; otherwise the gap to the nearest edge on each axis, squared and
// added. For a monitor over x 0 to 1919, y 0 to 1079 and the point (2000, -20), the gaps are 81
// and 20, which gives 6961. Squares are enough for comparing, and long long keeps them from
// overflowing.
long long DistanceSquared(const QRect& r, const QPoint& p)
{
    const long long dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const long long dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

/** The monitor for a rectangle: most overlap, else (unless none is wanted) primary or nearest. */
int MonitorIndexFor(const QRect& rect, DWORD flags, const Desktop& desktop)
{
    int best = -1;
    long long bestOverlap = 0;
    // An empty rectangle has no overlap with anything, so it is treated as the one pixel at its
    // top left corner.
    for (size_t i = 0; i < desktop.monitors.size(); ++i)
        if (const long long o = Overlap(desktop.monitors[i].monitor, rect.isEmpty() ? QRect(rect.topLeft(), QSize(1, 1)) : rect);
            o > bestOverlap) {
            bestOverlap = o;
            best = int(i);
        }
    if (best >= 0 || flags == MONITOR_DEFAULTTONULL || desktop.monitors.empty())
        return best;
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        for (size_t i = 0; i < desktop.monitors.size(); ++i)
            if (desktop.monitors[i].primary)
                return int(i);
        return 0;
    }
    long long nearest = LLONG_MAX;
    for (size_t i = 0; i < desktop.monitors.size(); ++i)
        if (const long long d = DistanceSquared(desktop.monitors[i].monitor, rect.center()); d < nearest) {
            nearest = d;
            best = int(i);
        }
    return best;
}

} // namespace

// Moves a window frame into the work area of the monitor it mostly lies on, or the nearest one,
// and never changes its size. An empty frame, or an empty list of monitors, gives the frame back.
QRect FitOnMonitor(const QRect& frame, const std::vector<MonitorArea>& monitors)
{
    // MonitorIndexFor looks at the monitors alone, so the other members can stay empty.
    Desktop desktop;
    desktop.monitors = monitors;
    const int index = MonitorIndexFor(frame, MONITOR_DEFAULTTONEAREST, desktop);
    if (index < 0 || frame.isEmpty())
        return frame;
    const MonitorArea& area = monitors[size_t(index)];
    const QRect work = area.work.isEmpty() ? area.monitor : area.work;
    // A frame at least as large as the monitor in both directions is taken for a full-screen
    // window and left in place.
    if (work.contains(frame) || (frame.width() >= area.monitor.width() && frame.height() >= area.monitor.height()))
        return frame;
    // One axis at a time: into the work area when it fits, else from its start.
    const auto fit = [](int start, int length, int low, int span) {
        // With a work area of 1920 from 0, a frame of 400 at 1800 goes back to 1520. The length is
        // tested first because std::clamp needs its lower bound not to exceed the upper one, and
        // so that an oversized frame keeps its left or top edge visible.
        return length >= span ? low : std::clamp(start, low, low + span - length);
    };
    return QRect(QPoint(fit(frame.left(), frame.width(), work.left(), work.width()),
                        fit(frame.top(), frame.height(), work.top(), work.height())),
                 frame.size());
}

QRect FitOnMonitor(const QRect& frame)
{
    return FitOnMonitor(frame, Cached(false).monitors);
}

// Returns a copy of a fresh reading, and is how other users of the cache get to see changed
// monitors.
std::vector<MonitorArea> CurrentMonitors()
{
    return Cached(true).monitors;
}

// What to add to a position in Qt's coordinates to get desktop coordinates. A null screen, or one
// not in the last reading, gives 0,0.
QPoint DesktopOrigin(const QScreen* screen)
{
    for (const auto& [group, origin] : Cached(false).origins)
        if (std::find(group.begin(), group.end(), screen) != group.end())
            return origin;
    return QPoint(0, 0);
}

std::optional<QPoint> PointerOnDesktop()
{
    const std::optional<std::pair<size_t, QPoint>> pointer = XScreens::Instance().Pointer();
    if (!pointer)
        return std::nullopt;
    const Desktop& desktop = Cached(false);
    // The X screen's number is used as an index into Qt's groups, so both must list the X screens
    // in the same order; a screen that Qt does not show gives no position.
    if (pointer->first >= desktop.origins.size())
        return std::nullopt;
    return pointer->second + desktop.origins[pointer->first].second;
}

QScreen* ScreenForDesktopRect(const QRect& frame)
{
    const Desktop& desktop = Cached(false);
    const int index = MonitorIndexFor(frame, MONITOR_DEFAULTTONEAREST, desktop);
    // The index serves for screenOf as well, since it has one entry per monitor. The primary
    // screen is the answer just when no monitors are known.
    return index >= 0 ? desktop.screenOf[size_t(index)] : QGuiApplication::primaryScreen();
}

// Works backwards from the handle by computing that of each current monitor. name is the monitor's
// own name and device the name of the Qt screen showing it; both are left untouched when the
// result is false.
bool MonitorNames(HMONITOR monitor, std::u16string& name, std::u16string& device)
{
    const Desktop& desktop = Cached(false);
    for (size_t i = 0; i < desktop.monitors.size(); ++i) {
        if (HandleOf(desktop.monitors[i]) != monitor)
            continue;
        name = desktop.monitors[i].name;
        device = desktop.screenOf[i] != nullptr ? desktop.screenOf[i]->name().toStdU16String() : std::u16string();
        return true;
    }
    return false;
}

} // namespace wq::mfc

using wq::mfc::Cached;

BOOL EnumDisplayMonitors(HDC__*, const RECT*, MONITORENUMPROC proc, LPARAM data)
{
    if (proc == nullptr)
        return FALSE;
    // A copy, because the callback may itself cause a new reading, which would replace the list
    // being walked. The callback gets its own RECT each time and stops the walk by returning
    // FALSE; the result is TRUE even then.
    const std::vector<wq::mfc::MonitorArea> monitors = wq::mfc::CurrentMonitors();
    for (const wq::mfc::MonitorArea& area : monitors) {
        RECT r = wq::mfc::ToRect(area.monitor);
        if (!proc(wq::mfc::HandleOf(area), nullptr, &r, data))
            break;
    }
    return TRUE;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    const wq::mfc::Desktop& desktop = Cached(false);
    // A point is looked up as a rectangle of one pixel, since overlap is what is measured.
    const int index = wq::mfc::MonitorIndexFor(QRect(point.x, point.y, 1, 1), flags, desktop);
    return index >= 0 ? wq::mfc::HandleOf(desktop.monitors[size_t(index)]) : nullptr;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    if (rect == nullptr)
        return nullptr;
    const wq::mfc::Desktop& desktop = Cached(false);
    // The - 1 turns the excluded edges of RECT into the last pixel that QRect expects; without it
    // a window ending exactly at a monitor's edge would overlap the neighbour by one column. A
    // RECT of no width becomes an empty QRect and is looked up by its top left corner.
    const int index = wq::mfc::MonitorIndexFor(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)),
                                               flags, desktop);
    return index >= 0 ? wq::mfc::HandleOf(desktop.monitors[size_t(index)]) : nullptr;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    // The caller must set cbSize beforehand; a smaller record is refused before anything is
    // written to it.
    if (!monitor || !info || info->cbSize < sizeof(MONITORINFO))
        return FALSE;
    // A handle is looked up among the monitors there are now; one that went is refused.
    for (const wq::mfc::MonitorArea& area : Cached(false).monitors) {
        if (wq::mfc::HandleOf(area) != monitor)
            continue;
        info->rcMonitor = wq::mfc::ToRect(area.monitor);
        info->rcWork = wq::mfc::ToRect(area.work);
        info->dwFlags = area.primary ? MONITORINFOF_PRIMARY : 0;
        return TRUE;
    }
    return FALSE;
}
