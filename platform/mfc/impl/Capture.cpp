// The mouse capture. Qt keeps the grab; this layer keeps which window holds it, so that the
// window that loses the mouse hears it (WM_CAPTURECHANGED) however it lost it: another window
// took it, the program let it go, or the window went (destroyed, hidden, disabled) or a menu or
// modal dialog opened over it. Drags and rubber bands end on that message.
//
// The keyboard grab of a kiosk is the window system's alone (QWindow's, not QWidget's, which
// would also steer every key of the program to the grabbing window and starve its dialogs).

#include "platform/mfc/Wnd.h"
#include "platform/mfc/KeyboardGrab.h"

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/WndImpl.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

using namespace wq::mfc::detail;

namespace {

HWND g_capture = nullptr; //< the user-interface thread's capture window, as last set

/** Forgets the capture window and tells it, gaining being the window that took the mouse. */
void Lose(HWND gaining)
{
    const HWND losing = std::exchange(g_capture, nullptr);
    if (losing && ImplOf(losing))
        SendMessageW(losing, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(gaining));
}

} // namespace

namespace wq::mfc::detail {

void SyncCapture()
{
    if (!g_capture)
        return;
    QWidget* holder = WidgetOf(g_capture);
    QWidget* grabber = QWidget::mouseGrabber();
    if (holder && holder == grabber)
        return;
    Lose(HwndProperty(grabber));
}

void LoseCaptureWithin(HWND hwnd)
{
    if (g_capture && (g_capture == hwnd || IsChild(hwnd, g_capture)))
        ReleaseCapture();
}

} // namespace wq::mfc::detail

HWND SetCapture(HWND hwnd)
{
    SyncCapture();
    const HWND previous = g_capture;
    QWidget* w = WidgetOf(hwnd);
    if (!w)
        return previous;
    w->grabMouse();
    if (previous == hwnd)
        return previous;
    // the window losing the mouse already sees the new holder as the capture
    g_capture = hwnd;
    if (previous && ImplOf(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

HWND GetCapture()
{
    SyncCapture();
    if (g_capture)
        return g_capture;
    // a grab the layer did not make (a control of its own holding the mouse)
    return HwndProperty(QWidget::mouseGrabber());
}

BOOL ReleaseCapture()
{
    if (QWidget* w = QWidget::mouseGrabber())
        w->releaseMouse();
    Lose(nullptr);
    return TRUE;
}

namespace {

/** The top-level window holding the keyboard; forgotten when it hides or goes. */
struct KeyboardGrab {
    HWND window = nullptr;
    QPointer<QWindow> handle;
    QMetaObject::Connection hidden;
};
KeyboardGrab g_keyboard;

void ForgetKeyboardGrab()
{
    QObject::disconnect(g_keyboard.hidden);
    g_keyboard = KeyboardGrab{};
}

} // namespace

namespace wq::mfc {

BOOL GrabKeyboard(HWND hwnd, BOOL grab)
{
    if (!grab) {
        const QPointer<QWindow> held = g_keyboard.handle;
        ForgetKeyboardGrab();
        return held && held->setKeyboardGrabEnabled(false);
    }
    QWidget* w = WidgetOf(hwnd);
    QWindow* window = w ? w->window()->windowHandle() : nullptr;
    if (!window || !w->window()->isVisible())
        return FALSE;
    if (g_keyboard.handle && g_keyboard.handle != window)
        GrabKeyboard(nullptr, FALSE);
    if (g_keyboard.handle != window) {
        // The window system lets a grab go with its window's unmapping; so does this record.
        g_keyboard.hidden = QObject::connect(window, &QWindow::visibleChanged, window, [](bool visible) {
            if (!visible)
                ForgetKeyboardGrab();
        });
        g_keyboard.handle = window;
        g_keyboard.window = HwndProperty(w->window());
    }
    return window->setKeyboardGrabEnabled(true);
}

HWND GetKeyboardGrab()
{
    if (!g_keyboard.handle)
        g_keyboard = KeyboardGrab{}; // its window was destroyed
    return g_keyboard.window;
}

} // namespace wq::mfc
