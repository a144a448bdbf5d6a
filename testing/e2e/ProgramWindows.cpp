/*
 * Fetches a program's window list as text over a local socket and turns it into a list that can be
 * searched. Each request opens its own connection and yields either a complete answer or an empty
 * string, so the parsers never see a cut one from it. A full reading unescapes every field and
 * builds windows with their items, while the check for a single type scans the raw text instead.
 * The finders go through the windows in the answer's order, and the questions about nesting follow
 * parent handles through an index built with the list.
 */
#include "testing/e2e/ProgramWindows.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace wq::e2e {

namespace {

// 64 MiB; an answer that grows beyond this is dropped whole.
constexpr size_t kMaxAnswer = 64u << 20;

/** The fields of one line of the answer, split at its tabs, each unescaped ("\t", "\n", "\r",
 *  "\\"). Whole runs between the tabs and escapes are copied at once: a reading is tens of
 *  kilobytes, read again every few tens of milliseconds while a test waits. */
std::vector<std::string> Fields(const char* begin, const char* end)
{
    std::vector<std::string> fields;
    fields.reserve(24);
    std::string field;
    const char* at = begin;
    for (;;) {
        const char* tab = static_cast<const char*>(std::memchr(at, '\t', static_cast<size_t>(end - at)));
        const char* fieldEnd = tab != nullptr ? tab : end;
        // The search for an escape ends at the raw tab, since a tab that belongs to the text is
        // written as a backslash and a "t".
        const char* escape = static_cast<const char*>(std::memchr(at, '\\', static_cast<size_t>(fieldEnd - at)));
        if (escape != nullptr) {
            field.append(at, escape);
            if (escape + 1 < end) {
                const char n = escape[1];
                // A letter other than t, n or r stands for itself, which also turns a doubled
                // backslash into one.
                field += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
                at = escape + 2;
            } else {
                field += '\\'; // a lone one at the end of the line stands for itself
                at = escape + 1;
            }
            // The field is not finished yet: what it holds is kept, and the search for its tab
            // starts again behind the escape. So "a\\tb" passes here once and ends as one field.
            continue;
        }
        field.append(at, fieldEnd);
        fields.push_back(std::move(field));
        // The last field is added even when it is empty, so the result has at least one entry and
        // callers may read the first without a check.
        if (tab == nullptr)
            return fields;
        // The string was moved from, so its content is unspecified until it is cleared.
        field.clear();
        at = tab + 1;
    }
}

/** The lines of the answer, each as the range [first, second). */
std::vector<std::pair<const char*, const char*>> Lines(const std::string& answer)
{
    // The ranges point into the answer's own buffer, so the answer must outlive them and stay
    // unchanged.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* at = answer.data();
    const char* const end = at + answer.size();
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        const char* lineEnd = newline != nullptr ? newline : end;
        lines.emplace_back(at, lineEnd);
        at = lineEnd + 1;
    }
    return lines;
}

int Int(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

QRect RectOf(const std::vector<std::string>& f, size_t first)
{
    const int l = Int(f[first]), t = Int(f[first + 1]), r = Int(f[first + 2]), b = Int(f[first + 3]);
    // The answer's right and bottom edges lie just outside the rectangle, while QRect counts both
    // corner points as inside. Left 10 and right 110 become the corners 10 and 109, a width of
    // 100.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

/** The whole answer to "windows", up to its "end" line; empty on any failure. */
std::string Ask(const std::string& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy leaves its last byte alone, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    std::string answer;
    // MSG_NOSIGNAL turns a program that has gone into a failed send; otherwise SIGPIPE would end
    // the test process.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, "windows\n", 8, MSG_NOSIGNAL) == 8) {
        // The program answers between two of its messages; a program busy for long (a modal
        // loop that blocks, a hang) gives no answer within the bound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char buffer[65536];
        for (;;) {
            // The bound holds for the whole answer, not for each read: after 4 seconds of slow
            // pieces the next wait lasts at most 6.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                answer.clear();
                break;
            }
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // The end of the stream and a read error both stop here with what has come so far; the
            // check on the last line decides whether that is a whole answer.
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<size_t>(n));
            if (answer.size() > kMaxAnswer) {
                answer.clear();
                break;
            }
        }
    }
    ::close(fd);
    // The "end" must be a line of its own: an answer of just "end\n" passes, one that stops in
    // "friend\n" does not.
    const bool complete = answer.size() >= 4 && answer.compare(answer.size() - 4, 4, "end\n") == 0 &&
        (answer.size() == 4 || answer[answer.size() - 5] == '\n');
    return complete ? answer : std::string();
}

} // namespace

// The index holds positions and not pointers, so it stays right when the list is copied or moved.
// Inserting does not replace an existing key, so the first window keeps a repeated handle.
ProgramWindows::ProgramWindows(std::vector<ProbeWindow> windows) : m_windows(std::move(windows))
{
    m_byHandle.reserve(m_windows.size());
    for (size_t i = 0; i < m_windows.size(); ++i)
        m_byHandle.emplace(m_windows[i].handle, i);
}

bool ProgramWindows::Read(const std::string& socketPath, ProgramWindows& out)
{
    const std::string answer = Ask(socketPath);
    if (answer.empty())
        return false;
    // The caller's list is replaced only after a complete answer; a failed reading leaves the
    // former one as it was. An answer without windows still succeeds, with an empty list.
    out = Parse(answer);
    return true;
}

std::optional<bool> ProgramWindows::Shows(const std::string& socketPath, const std::string& type)
{
    const std::string answer = Ask(socketPath);
    if (answer.empty())
        return std::nullopt;
    return ShowsIn(answer, type);
}

bool ProgramWindows::ShowsIn(const std::string& answer, const std::string& type)
{
    // Only the window lines' leading fields, split at the raw tabs (a tab inside a field is
    // escaped): "window", depth, handle, parent, class, type, id, visible.
    for (const auto& [begin, end] : Lines(answer)) {
        const char* field = begin;
        bool shown = false;
        for (int index = 0; index <= 7 && field < end; ++index) {
            const char* tab = static_cast<const char*>(std::memchr(field, '\t', static_cast<size_t>(end - field)));
            const std::string_view text(field, static_cast<size_t>((tab != nullptr ? tab : end) - field));
            // An item line fails at its first field and a window of another type at its sixth, so
            // most of a long answer is never looked at or copied. A line that ends before the
            // visible field leaves the window counted as not shown.
            if ((index == 0 && text != "window") || (index == 5 && text != type))
                break;
            if (index == 7)
                shown = text == "1";
            if (tab == nullptr)
                break;
            field = tab + 1;
        }
        if (shown)
            return true;
    }
    return false;
}

ProgramWindows ProgramWindows::Parse(const std::string& answer)
{
    std::vector<ProbeWindow> windows;
    for (const auto& [begin, end] : Lines(answer)) {
        const std::vector<std::string> f = Fields(begin, end);
        // Fifteen fields reach up to the text at index 14; a shorter window line is dropped. The
        // fields after it are optional, each tested by length, so an answer without them still
        // parses and gets the default values.
        if (f[0] == "window" && f.size() >= 15) {
            ProbeWindow w;
            w.depth = Int(f[1]);
            w.handle = std::strtoull(f[2].c_str(), nullptr, 10);
            w.parent = std::strtoull(f[3].c_str(), nullptr, 10);
            w.className = f[4];
            w.type = f[5];
            w.id = Int(f[6]);
            w.visible = f[7] == "1";
            w.enabled = f[8] == "1";
            w.focus = f[9] == "1";
            w.rect = RectOf(f, 10);
            w.text = f[14];
            w.check = f.size() > 15 ? Int(f[15]) : -1;
            w.labelCut = f.size() > 16 ? Int(f[16]) : -1;
            // The client rectangle takes indexes 17 to 20, so it is read only when all four are
            // there.
            if (f.size() > 20)
                w.client = RectOf(f, 17);
            w.surface = f.size() > 21 ? f[21] : "-";
            windows.push_back(std::move(w));
        } else if (f[0] == "item" && f.size() >= 9 && !windows.empty()) {
            ProbeItem item;
            item.level = Int(f[2]);
            item.selected = f[3] == "1";
            item.rect = RectOf(f, 4);
            // A list row's columns were joined by tabs before the line was escaped.
            item.text = f[8];
            // The state of a tree item or list row (a report control's rows have none).
            if (f.size() >= 10) {
                const int state = Int(f[9]);
                // The state is a set of bits: 1 ticked, 2 unticked, 4 has children, 8 expanded. A
                // state of 6 is an unticked item with children that is closed; with neither of the
                // two lowest bits the item has no check box.
                item.check = (state & 1) != 0 ? 1 : (state & 2) != 0 ? 0 : -1;
                item.hasChildren = (state & 4) != 0;
                item.expanded = (state & 8) != 0;
            }
            // An item belongs to the last window accepted before it, so the order of the lines
            // carries meaning. An item ahead of the first window is dropped.
            windows.back().items.push_back(std::move(item));
        }
    }
    return ProgramWindows(std::move(windows));
}

const ProbeWindow* ProgramWindows::find(const Match& match) const&
{
    for (const ProbeWindow& w : m_windows)
        if (match(w))
            return &w;
    return nullptr;
}

std::vector<const ProbeWindow*> ProgramWindows::findAll(const Match& match) const&
{
    std::vector<const ProbeWindow*> found;
    for (const ProbeWindow& w : m_windows)
        if (match(w))
            found.push_back(&w);
    return found;
}

const ProbeWindow* ProgramWindows::shownOfType(const std::string& type) const&
{
    return find([&](const ProbeWindow& w) { return w.visible && w.type == type; });
}

std::vector<const ProbeWindow*> ProgramWindows::shownTopLevel() const&
{
    return findAll([](const ProbeWindow& w) { return w.depth == 0 && w.visible; });
}

const ProbeWindow* ProgramWindows::byHandle(unsigned long long handle) const&
{
    const auto at = m_byHandle.find(handle);
    return at == m_byHandle.end() ? nullptr : &m_windows[at->second];
}

bool ProgramWindows::isInside(const ProbeWindow& inner, const ProbeWindow& outer) const
{
    // No window lies deeper than the list is long: links that go round end there.
    size_t steps = 0;
    // The walk starts at the inner window itself, so a window counts as inside itself. It ends
    // without a match at a parent of 0 or at a handle the list does not hold.
    for (const ProbeWindow* w = &inner; w != nullptr && steps <= m_windows.size();
         w = w->parent ? byHandle(w->parent) : nullptr, ++steps)
        if (w->handle == outer.handle)
            return true;
    return false;
}

const ProbeWindow* ProgramWindows::control(const ProbeWindow& top, int id) const&
{
    // The top window is excluded by its handle because isInside accepts it as inside itself. The
    // id is compared first, so parent links are walked only for windows that have it.
    return find([&](const ProbeWindow& w) { return w.id == id && w.handle != top.handle && isInside(w, top); });
}

const ProbeWindow* ProgramWindows::focused() const&
{
    return find([](const ProbeWindow& w) { return w.focus; });
}

// The pointers must still be valid here, so the copies are made while the list they point into
// exists. The result keeps their order.
std::vector<FoundWindow> ProgramWindows::Copies(const std::vector<const ProbeWindow*>& found)
{
    std::vector<FoundWindow> copies;
    copies.reserve(found.size());
    for (const ProbeWindow* w : found)
        copies.emplace_back(w);
    return copies;
}

std::string ProgramWindows::describe() const
{
    std::string out;
    for (const ProbeWindow& w : m_windows) {
        // A hidden window is left out together with its items.
        if (!w.visible)
            continue;
        // Two spaces for each depth, and four more for items: at depth 1 a window is indented by 2
        // and its items by 6. Any check above 0 prints as checked, which includes a button's state
        // 2 and a combo box with its list open.
        out += std::string(static_cast<size_t>(w.depth) * 2, ' ') + w.type + " [" + w.className + "] id " +
            std::to_string(w.id) + " \"" + w.text + "\" " + std::to_string(w.rect.x()) + "," + std::to_string(w.rect.y()) +
            " " + std::to_string(w.rect.width()) + "x" + std::to_string(w.rect.height()) + (w.enabled ? "" : " disabled") +
            (w.check > 0 ? " checked" : "") + (w.focus ? " FOCUS" : "") + "\n";
        for (const ProbeItem& item : w.items)
            out += std::string(static_cast<size_t>(w.depth) * 2 + 4, ' ') + "- " + item.text + (item.selected ? " (selected)" : "") +
                (item.check == 1 ? " (ticked)" : item.check == 0 ? " (unticked)" : "") +
                (item.hasChildren ? (item.expanded ? " (open)" : " (closed)") : "") + "\n";
    }
    return out;
}

} // namespace wq::e2e
