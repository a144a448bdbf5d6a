#include "platform/mfc/Cursor.h"

#include "platform/mfc/impl/WndImpl.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <array>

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

thread_local HCURSOR t_cursor = nullptr;
thread_local bool t_cursorSet = false;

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

HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR* name)
{
    if (instance)
        return nullptr;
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
    if (cursor && !record)
        return nullptr;
    const HCURSOR previous = GetCursor();
    t_cursor = cursor;
    t_cursorSet = true;
    if (QWidget* w = TargetWidget())
        w->setCursor(record ? record->shape : Qt::BlankCursor);
    return previous;
}
