/*
 * Carries drags between windows by turning OLE-style formats, effects and handlers into the
 * toolkit's MIME data, drop actions and events, and back. On the way out, the cached blocks become
 * MIME data that a blocking drag loop offers, and the action it ends with is returned as an
 * effect. On the way in, an event filter on the registered window's widget wraps the event's data,
 * calls the target's virtual handlers and turns their answer into an accepted or ignored event.
 * Both directions share one process-wide format table, so a format must be registered before its
 * data can be sent or read. The string functions at the end stand apart and only pack and unpack
 * text for such blocks.
 */
#include "platform/mfc/OleDragDrop.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <mutex>

namespace {

constexpr CLIPFORMAT kFirstFormat = 0xC000;
constexpr CLIPFORMAT kLastFormat = 0xFFFF;

// The two maps mirror each other and are changed together under the lock. Entries are never
// removed, which is what lets the map size serve as the next free number.
struct FormatTable {
    std::mutex lock;
    std::map<std::u16string, CLIPFORMAT> byName;
    std::map<CLIPFORMAT, std::u16string> names;
};

FormatTable& Formats()
{
    static FormatTable table;
    return table;
}

/** The toolkit's type of a format: its registered name, so that two processes agree. */
QString MimeType(CLIPFORMAT format)
{
    // Takes the table's lock itself, and std::mutex is not recursive, so this must not be called
    // with the lock held. A number that was never registered, CF_HDROP among them, gives an empty
    // string, which callers treat as no such format.
    FormatTable& table = Formats();
    std::scoped_lock guard(table.lock);
    const auto it = table.names.find(format);
    if (it == table.names.end())
        return {};
    return QStringLiteral("application/x-wq-format;name=") + QString::fromStdU16String(it->second);
}

COleDataSource::DragLoop& Loop()
{
    static COleDataSource::DragLoop loop;
    return loop;
}

// Maps the whole set of bits, unlike Action, which settles on one.
Qt::DropActions Actions(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

// Picks a single action when several bits are set, in the order move, copy, link: copy and move
// together (3) give MoveAction. DoDragDrop uses this to derive the default action from the allowed
// set.
Qt::DropAction Action(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

DROPEFFECT Effect(Qt::DropActions actions)
{
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effect |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effect |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effect |= DROPEFFECT_LINK;
    return effect;
}

// Only the left and right buttons, Shift and Control are carried over; other buttons and modifiers
// leave no bit.
DWORD KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

} // namespace

CLIPFORMAT RegisterClipboardFormatW(const WCHAR* name)
{
    if (!name || !*name)
        return 0;
    FormatTable& table = Formats();
    // Held from the lookup to the insertion, so two threads registering the same name cannot
    // receive different numbers.
    std::scoped_lock guard(table.lock);
    const std::u16string key(name);
    const auto found = table.byName.find(key);
    if (found != table.byName.end())
        return found->second;
    // Numbers follow the order of registration: the first name gets 0xC000, the second 0xC001.
    // They can therefore differ between processes, which is why the MIME type carries the name
    // instead.
    const CLIPFORMAT format = kFirstFormat + CLIPFORMAT(table.byName.size());
    // CLIPFORMAT is wider than 16 bits, so the sum passes 0xFFFF instead of wrapping. After 16384
    // names a new one gets 0 and is not stored, while known names are still found above.
    if (format > kLastFormat)
        return 0;
    table.byName.emplace(key, format);
    table.names.emplace(format, key);
    return format;
}

// --- the source --------------------------------------------------------------------------------

void COleDataSource::CacheData(CLIPFORMAT format, std::vector<std::uint8_t> bytes)
{
    m_data[format] = std::move(bytes);
}

QMimeData* COleDataSource::ToolkitData() const
{
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : m_data) {
        const QString type = MimeType(format);
        // Blocks under an unregistered format are left out without an error. QByteArray copies the
        // bytes, so the result does not depend on this source afterwards.
        if (!type.isEmpty())
            mime->setData(type, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    return mime;
}

void COleDataSource::SetDragLoop(DragLoop loop)
{
    Loop() = std::move(loop);
}

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT allowed, CWnd* source)
{
    // An installed loop replaces everything below, so it needs neither a widget nor a focused
    // window.
    if (Loop())
        return Loop()(*this, allowed);
    QWidget* from = source ? wq::mfc::WidgetOf(*source) : QApplication::focusWidget();
    if (!from)
        return DROPEFFECT_NONE;
    auto* drag = new QDrag(from); // the source widget frees it
    // The drag takes ownership of the MIME data, which settles the ownership ToolkitData leaves to
    // its caller.
    drag->setMimeData(ToolkitData());
    // Blocks in the toolkit's own event loop until the drag ends, so other events, including those
    // of drop targets in this process, are handled meanwhile. A cancelled drag returns
    // IgnoreAction, which becomes DROPEFFECT_NONE.
    const Qt::DropAction done = drag->exec(Actions(allowed), Action(allowed));
    return Effect(done);
}

// --- the data object ---------------------------------------------------------------------------

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    // The header keeps the pointer untyped; it must have been a QMimeData pointer when passed to
    // the constructor.
    const auto* mime = static_cast<const QMimeData*>(m_mime);
    if (!mime)
        return FALSE;
    // File lists travel as URLs and not under a registered name, so they are tested by content: a
    // list holding only web addresses answers FALSE.
    if (format == CF_HDROP)
        return !GetFiles().empty();
    const QString type = MimeType(format);
    return !type.isEmpty() && mime->hasFormat(type);
}

std::vector<std::uint8_t> COleDataObject::GetData(CLIPFORMAT format) const
{
    const auto* mime = static_cast<const QMimeData*>(m_mime);
    const QString type = MimeType(format);
    if (!mime || type.isEmpty())
        return {};
    const QByteArray bytes = mime->data(type);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::u16string> COleDataObject::GetFiles() const
{
    const auto* mime = static_cast<const QMimeData*>(m_mime);
    std::vector<std::u16string> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdU16String());
    return files;
}

// --- the target --------------------------------------------------------------------------------

class COleDropTarget::Filter final : public QObject {
public:
    Filter(COleDropTarget& target, CWnd* wnd, QWidget* widget) : m_target(target), m_wnd(wnd), m_widget(widget)
    {
        // The widget's earlier setting is kept so that the destructor can put it back.
        m_acceptedBefore = widget->acceptDrops();
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
    ~Filter() override
    {
        // The QPointer turns null when the widget is destroyed first; there is then nothing to
        // restore.
        if (m_widget) {
            m_widget->removeEventFilter(this);
            m_widget->setAcceptDrops(m_acceptedBefore);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_widget)
            return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so the one cast serves both event
            // types.
            auto* move = static_cast<QDragMoveEvent*>(e);
            COleDataObject data(move->mimeData());
            const CPoint point = ClientPoint(move->position().toPoint());
            const DWORD keys = KeyState(move->buttons(), move->modifiers());
            const DROPEFFECT effect = e->type() == QEvent::DragEnter ? m_target.OnDragEnter(m_wnd, &data, keys, point)
                                                                      : m_target.OnDragOver(m_wnd, &data, keys, point);
            Answer(move, effect);
            // Returning true keeps the event from the widget's own handlers, whether the target
            // accepted or refused.
            return true;
        }
        case QEvent::DragLeave:
            m_target.OnDragLeave(m_wnd);
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(e);
            COleDataObject data(drop->mimeData());
            // The action on the event is the one settled while the drag moved, so the target is
            // told that effect and its BOOL only confirms or refuses it.
            const DROPEFFECT effect = Effect(drop->dropAction());
            if (m_target.OnDrop(m_wnd, &data, effect, ClientPoint(drop->position().toPoint()))) {
                drop->setDropAction(Action(effect));
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default: return false;
        }
    }

private:
    CPoint ClientPoint(QPoint widgetPoint) const
    {
        // Goes through screen coordinates, leaving it to ScreenToClient to find where the client
        // area begins.
        const QPoint global = m_widget->mapToGlobal(widgetPoint);
        POINT point{global.x(), global.y()};
        ::ScreenToClient(m_wnd->GetSafeHwnd(), &point);
        return CPoint(point);
    }
    /** The effect a target answers, made one the source allows as the framework does: a move
     *  the source does not allow becomes a copy or a link, a copy a move or a link; a link stays
     *  a link or nothing. (A channel dragged from a tree allows the link only; the cells answer
     *  the move.) */
    static DROPEFFECT Allowed(DROPEFFECT wanted, DROPEFFECT allowed)
    {
        if (wanted & allowed)
            return wanted;
        DROPEFFECT instead = DROPEFFECT_NONE;
        if (wanted == DROPEFFECT_MOVE)
            instead = (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_LINK;
        else if (wanted == DROPEFFECT_COPY)
            instead = (allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_LINK;
        // The mask removes a link fallback the source does not allow. Wanted move (2) with copy
        // and link allowed (5) gives copy (1); with link alone (4) it gives link; a wanted link
        // with only copy allowed gives 0.
        return instead & allowed;
    }
    static void Answer(QDragMoveEvent* e, DROPEFFECT effect)
    {
        const Qt::DropAction action = Action(Allowed(effect, Effect(e->possibleActions())));
        if (action == Qt::IgnoreAction || !(e->possibleActions() & action)) {
            e->ignore();
            return;
        }
        e->setDropAction(action);
        e->accept();
    }

    COleDropTarget& m_target;
    CWnd* m_wnd;
    QPointer<QWidget> m_widget;
    bool m_acceptedBefore = false;
};

COleDropTarget::COleDropTarget() = default;

// Defined here because destroying the unique_ptr needs the complete Filter type, which the header
// only declares.
COleDropTarget::~COleDropTarget() = default;

BOOL COleDropTarget::Register(CWnd* wnd)
{
    if (m_filter || !wnd || !wnd->GetSafeHwnd())
        return FALSE;
    QWidget* widget = wq::mfc::WidgetOf(*wnd);
    if (!widget)
        return FALSE;
    // The filter keeps the window as a bare pointer, so the window must outlive the registration.
    // A target serves one window at a time; Revoke must come before registering it on another.
    m_filter = std::make_unique<Filter>(*this, wnd, widget);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    m_filter.reset();
}

// The toolkit sends moves only to a widget that accepted the enter, so a target has to override
// this as well as OnDragOver.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

namespace wq::mfc {

// The text "AB" becomes FF FE FF, 02, 41 00 42 00. The length counts UTF-16 units, so a surrogate
// pair counts as two.
std::vector<std::uint8_t> ArchiveString(const std::u16string& text)
{
    std::vector<std::uint8_t> out{0xFF, 0xFE, 0xFF};
    const uint64_t length = text.size();
    if (length < 0xFF) {
        out.push_back(uint8_t(length));
    } else {
        out.push_back(0xFF);
        // 300 units (0x012C) are written as FF 2C 01. The limit is 0xFFFE and not 0xFFFF because a
        // 16-bit 0xFFFE is the marker in the prefix; 65534 units therefore take the long form, FF
        // FF FF FE FF 00 00.
        if (length < 0xFFFE) {
            out.push_back(uint8_t(length));
            out.push_back(uint8_t(length >> 8));
        } else {
            out.push_back(0xFF);
            out.push_back(0xFF);
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(uint8_t(length >> shift));
        }
    }
    for (char16_t c : text) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}

std::optional<std::u16string> ReadArchivedString(const std::vector<std::uint8_t>& bytes, size_t maxChars)
{
    size_t at = 0;
    // Reads a little-endian number and moves on only when enough bytes remain. `at` never passes
    // the end, so the subtraction cannot wrap.
    const auto take = [&](int count, uint64_t& value) {
        if (bytes.size() - at < size_t(count))
            return false;
        value = 0;
        for (int i = 0; i < count; ++i)
            value |= uint64_t(bytes[at + i]) << (8 * i);
        at += count;
        return true;
    };
    uint64_t value = 0;
    if (!take(1, value) || value != 0xFF || !take(2, value) || value != 0xFFFE || !take(1, value))
        return std::nullopt;
    if (value == 0xFF) {
        if (!take(2, value))
            return std::nullopt;
        // 0xFFFF announces a 32-bit length; any smaller value is the length itself.
        if (value == 0xFFFF && !take(4, value))
            return std::nullopt;
    }
    // Checked before the text is allocated, so a damaged length cannot ask for a huge buffer.
    // Halving the bytes left, instead of doubling the length, avoids overflow. Bytes after the
    // text are not examined.
    if (value > maxChars || (bytes.size() - at) / 2 < value)
        return std::nullopt;
    std::u16string text(size_t(value), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8);
    return text;
}

} // namespace wq::mfc
