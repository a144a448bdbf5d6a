/*
 * Maps Win32 cursor handles onto Qt cursors. A handle is the address either of a record in a fixed
 * table of standard shapes or of a heap object made from image bytes, and a lookup by address
 * tells which before anything is read through it. SetCursor remembers the handle for the calling
 * thread and puts the shape on one target widget. A counted guard at the end shows a busy cursor
 * for the whole application while background work runs.
 */
#include "platform/mfc/Cursor.h"

#include "platform/mfc/Resource.h"
#include "platform/mfc/impl/WndImpl.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>
#include <set>

using namespace wq::mfc::detail;

namespace {

struct StandardCursor {
    std::uintptr_t number;
    Qt::CursorShape shape;
};

// The handles are the addresses of these records, so they never meet another kind of handle.
constexpr std::array<StandardCursor, 14> kCursors{{
    {32512, Qt::ArrowCursor},
    {32513, Qt::IBeamCursor},
    {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},
    {32516, Qt::UpArrowCursor},
    {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor},
    {32644, Qt::SizeHorCursor},
    {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},
    {32648, Qt::ForbiddenCursor},
    {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},
    {32651, Qt::WhatsThisCursor},
}};

HCURSOR HandleOf(const StandardCursor& c)
{
    return reinterpret_cast<HCURSOR>(const_cast<StandardCursor*>(&c)); // NOLINT: an opaque handle
}

const StandardCursor* RecordOf(HCURSOR cursor)
{
    for (const auto& c : kCursors) {
        if (HandleOf(c) == cursor)
            return &c;
    }
    return nullptr;
}

/** A cursor made from an image; its address is its handle. */
struct CustomCursor {
    QCursor cursor;
};

// The registry of live custom cursors. A function-local static is built on first use, so it is
// ready even for a call made during static initialisation.
std::set<const CustomCursor*>& CustomCursors()
{
    static std::set<const CustomCursor*> cursors;
    return cursors;
}

// Only the pointer's value is looked up, so a stale or foreign handle gives null without being
// dereferenced.
const CustomCursor* CustomOf(HCURSOR cursor)
{
    const auto* custom = reinterpret_cast<const CustomCursor*>(cursor);
    return CustomCursors().count(custom) ? custom : nullptr;
}

thread_local HCURSOR t_cursor = nullptr;
// A separate flag is needed because a null t_cursor is a real choice, the hidden cursor; false
// means none is set and GetCursor reports the arrow.
thread_local bool t_cursorSet = false;

// Tries the window of the message being handled, then the widget that grabbed the mouse, then the
// one under the pointer. May return null.
QWidget* TargetWidget()
{
    if (const CurrentMessage* c = Current()) {
        // WM_SETCURSOR names the window under the pointer; a parent may answer it for a child
        const HWND hwnd = c->message == WM_SETCURSOR && c->wParam ? reinterpret_cast<HWND>(c->wParam) : c->hwnd;
        if (QWidget* w = WidgetOf(hwnd))
            return w;
    }
    if (QWidget* w = QWidget::mouseGrabber())
        return w;
    return QApplication::widgetAt(QCursor::pos());
}

} // namespace

HCURSOR wq::mfc::CursorFromBytes(const std::uint8_t* data, std::size_t size)
{
    constexpr int kMaxSide = 256;
    // Six bytes is the smallest size for which the header reads below stay inside the data.
    if (!data || size < 6 || size > 4 * 1024 * 1024)
        return nullptr;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QPoint hotSpot(0, 0);
    QByteArray format;
    // a cursor file: reserved 0, type 2, image count, then 16-byte entries whose bytes 4-7 are
    // the hot spot
    if (data[0] == 0 && data[1] == 0 && data[2] == 2 && data[3] == 0) {
        const int count = data[4] | data[5] << 8;
        if (count < 1 || size < 6 + 16)
            return nullptr;
        // Offsets 10 to 13 are bytes 4-7 of the first entry, after the 6-byte header; the low byte
        // comes first, so 0x10 0x00 is 16.
        hotSpot = QPoint(data[10] | data[11] << 8, data[12] | data[13] << 8);
        format = "cur";
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // An empty format lets Qt recognise the image by its content; such a picture keeps the hot
    // spot 0,0.
    QImageReader reader(&buffer, format);
    // Checking the declared size first refuses a huge picture before it is decoded. Some formats
    // declare none, so the decoded image is checked again.
    const QSize imageSize = reader.size();
    if (imageSize.isValid() && (imageSize.width() > kMaxSide || imageSize.height() > kMaxSide))
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return nullptr;
    // Keeps the hot spot inside the picture: x = 40 in an image 32 wide becomes 31.
    hotSpot.setX(std::min(hotSpot.x(), image.width() - 1));
    hotSpot.setY(std::min(hotSpot.y(), image.height() - 1));
    auto custom = std::make_unique<CustomCursor>();
    custom->cursor = QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
    const CustomCursor* handle = custom.release(); // owned by the set until DestroyCursor
    CustomCursors().insert(handle);
    return reinterpret_cast<HCURSOR>(const_cast<CustomCursor*>(handle)); // NOLINT: an opaque handle
}

BOOL DestroyCursor(HCURSOR cursor)
{
    // Standard cursors are shared constants, so destroying one succeeds and frees nothing.
    if (RecordOf(cursor))
        return TRUE;
    const CustomCursor* custom = CustomOf(cursor);
    if (!custom)
        return FALSE;
    CustomCursors().erase(custom);
    if (t_cursor == cursor)
        t_cursorSet = false; // back to the arrow
    delete custom; // NOLINT: owned by the set
    return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR* name)
{
    if (instance) {
        HRSRC resource = FindResourceW(instance, name, RT_CURSOR);
        if (!resource)
            return nullptr;
        // Every call builds a new custom cursor, even for the same resource, and each stays
        // registered until DestroyCursor.
        return wq::mfc::CursorFromBytes(static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, resource))),
            SizeofResource(instance, resource));
    }
    // Without an instance, the name pointer itself carries the number: 32514 gives the wait
    // cursor, and a number not in the table gives null.
    const auto number = reinterpret_cast<std::uintptr_t>(name);
    for (const auto& c : kCursors) {
        if (c.number == number)
            return HandleOf(c);
    }
    return nullptr;
}

HCURSOR GetCursor()
{
    return t_cursorSet ? t_cursor : HandleOf(kCursors[0]);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const StandardCursor* record = RecordOf(cursor);
    const CustomCursor* custom = record ? nullptr : CustomOf(cursor);
    // An unknown handle changes nothing. Null passes, since it means hide the cursor and ends as
    // Qt::BlankCursor below.
    if (cursor && !record && !custom)
        return nullptr;
    // Read before the state is overwritten. It can be null when the cursor was hidden, so a null
    // result does not prove failure.
    const HCURSOR previous = GetCursor();
    t_cursor = cursor;
    t_cursorSet = true;
    if (QWidget* w = TargetWidget()) {
        if (custom)
            w->setCursor(custom->cursor);
        else
            w->setCursor(record ? record->shape : Qt::BlankCursor);
    }
    return previous;
}

namespace wq::mfc {

namespace {
int g_backgroundWork = 0; //< GUI thread only
} // namespace

BackgroundWorkCursor::BackgroundWorkCursor()
{
    // Qt stacks override cursors, so only the first of several overlapping guards pushes one. With
    // two guards the count runs 0, 1, 2, 1, 0: one push at the start, one restore at the end. The
    // cast skips programs without a GUI application object.
    if (g_backgroundWork++ == 0 && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

BackgroundWorkCursor::~BackgroundWorkCursor()
{
    if (--g_backgroundWork == 0 && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

int BackgroundWorkCursor::Count() { return g_backgroundWork; }

} // namespace wq::mfc
