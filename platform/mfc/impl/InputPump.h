#pragma once

// Inside the layer only: the input step every key and mouse event passes (see InputPump.cpp).

#include "platform/mfc/Wnd.h"

#include <QPoint>

class QEvent;
class QObject;
class QWidget;

namespace wq::mfc::detail {

/** Installs the input step on the application (once; needs a QApplication). */
void EnsureInputStep();

enum class InputDelivery {
    Unknown,    //< not an event the input step handed on
    ToWidget,   //< handed on to this widget after its messages reached the default processing
    Propagated, //< Qt passing an event a child ignored up to its parent: windows do not do that
};
/** The widget that takes the mouse at the global point `global`, given `hit`, the widget Qt found
 *  there: a window that passes clicks on its own area (Bridge::PassesClicks) hands them to what
 *  lies beneath it, as the window system asks the windows below one that is transparent to
 *  hit testing; its child windows are found as usual. */
QWidget* MouseTargetAt(QWidget* hit, QPoint global);

/** How an input event arriving at a widget's event handler got there. */
InputDelivery ReleasedInput(const QEvent* e, const QObject* widget);
/** A control ran its widget's handling of the key event being translated inside its message's
 *  default processing; when the event is handed on, the widget does not handle it again. */
void HandledInDefault(const QEvent* e);
/** True (once) when the widget already handled `e` inside a default processing. */
bool TakeHandledInDefault(const QEvent* e);

/** A WM_MOUSEWHEEL handed to a control's window by a child or the program: the control's own
 *  widget scrolls with it (a scrolling control's viewport); false when it did not use it (a
 *  scrolling control keeps it even at its end). */
bool WheelIntoControl(HWND hwnd, WPARAM wParam, LPARAM lParam);

/** The operator's key or mouse event whose messages or widget handling run now, else null: what
 *  a control changes meanwhile the operator changed (a tree's selection moved by a click or a key,
 *  not by the program). */
const QEvent* OperatorInput();

/** Whether the operator's last press was a key's (not a mouse button's): a dialog that opens
 *  then shows where the keys are at once. */
bool LastPressWasKey();

/** True (once) when Alt was the last key pressed, with no click since: its release gives the
 *  menu bar the keyboard. */
bool TakeAltAlone();

/** The pre-translation of the thread: the application's, else the walk from the message's
 *  window up to the main window (which gets the last word for windows of other top levels). */
BOOL ThreadPreTranslate(MSG* msg);
/** The walk itself, without the application (what CWinApp::PreTranslateMessage does). */
BOOL PreTranslateWalk(MSG* msg);

/** Called by DispatchMessage and the dialog manager: when `msg` is the message being
 *  pre-translated, it is marked to go on to its window once the pre-translation returns and
 *  true is returned. */
bool DispatchPending(const MSG* msg);

/** The dialog manager's focus move: the focus to `control`, its text selected when it keeps a
 *  selection and `selectAll`, the default-button look updated. */
void DialogFocus(HWND dialog, HWND control, bool selectAll);
/** The control a dialog focuses first: the first tab stop (the checked button of a radio group). */
HWND DialogFirstFocus(HWND dialog);
/** Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down or Ctrl+Page Up: the first window above the message's
 *  that shows pages takes the next or previous one (KeyboardPageMessage); true when one did. */
bool TakePageKey(const MSG& msg);
/** Return on a focused push button (PressesFocusedButton) presses it: its parent is told the
 *  click. True when the key was such a Return (a disabled button only beeps). */
bool PressFocusedPushButton(const MSG& msg);
/** Where the keys go when `control`, which has them, is disabled: the next tab stop of its dialog
 *  (or of the frame whose panes hold it), else the dialog itself; null outside dialogs. */
HWND NextFocusAfter(HWND control);
/** Gives the default-button look to the focused push button, else to the dialog's default button. */
void CheckDefaultButton(HWND dialog, HWND focus);

} // namespace wq::mfc::detail
