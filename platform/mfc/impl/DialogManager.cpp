// The dialog manager: what IsDialogMessage does with the keys of a dialog. Tab and Shift+Tab walk
// the tab stops in template order (into child dialogs that are control parents, and to the
// checked button of a radio group); the arrows walk the group (WS_GROUP starts one) and check an
// automatic radio button they land on; Enter presses the focused push button, else the default
// one; Escape presses Cancel; a mnemonic ('&' in a control's text) with Alt, or alone where the
// focused control does not take characters, presses its button or focuses the control after its
// label. Controls keep the keys they ask for in WM_GETDLGCODE. A push button with the focus looks
// like the default one; the dialog's default button gets the look back when the focus leaves.

#include "platform/mfc/Keyboard.h"

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/WndImpl.h"

#include <QApplication>

#include <algorithm>
#include <vector>

using namespace wq::mfc::detail;

namespace {

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE)); }
LRESULT CodeOf(HWND h, WPARAM key = 0) { return h ? SendMessageW(h, WM_GETDLGCODE, key, 0) : 0; }

/** The control's own visible and enabled state (its style), not the one its parents give it: a
 *  dialog picks its first control before it is shown. */
bool Usable(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

/** Children that are dialogs inside a dialog (DS_CONTROL) let the keys walk through them. */
bool IsControlParent(HWND h) { return (ExStyleOf(h) & WS_EX_CONTROLPARENT) != 0; }

/** A tab stop that is a control parent too (a view that takes the keys as one control and
 *  holds a strip of buttons): one stop for everything in it, followed by the tab stops of the
 *  control parents inside it. */
bool IsStopWithStops(HWND h) { return (StyleOf(h) & WS_TABSTOP) && IsControlParent(h); }

bool IsDialogWindow(HWND h)
{
    const WndImpl* impl = ImplOf(h);
    return impl && impl->kind == WndKind::Dialog;
}

/** A frame whose panes are control parents (a top-level window that is no dialog): Tab walks the
 *  tab stops of all its panes, and of every window in them that holds controls. */
bool IsPaneFrame(HWND h)
{
    if (!h || (StyleOf(h) & WS_CHILD) || IsDialogWindow(h))
        return false;
    for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsControlParent(child))
            return true;
    return false;
}

/** The pane frame `h` lies in, else null. */
HWND PaneFrameOf(HWND h)
{
    HWND top = h;
    while (top && (StyleOf(top) & WS_CHILD) && GetParent(top))
        top = GetParent(top);
    return IsPaneFrame(top) ? top : nullptr;
}

/** Whether Tab goes into `w` for the walk over a dialog's (or a pane frame's) tab stops: a control
 *  parent always; in a pane frame also every window that holds windows and is no tab stop itself
 *  (a view, a splitter, a form, a panel of the frame's panes). */
bool Entered(HWND w, bool paneFrame)
{
    if (IsStopWithStops(w))
        return false;
    if (IsControlParent(w))
        return true;
    if (!paneFrame || (StyleOf(w) & WS_TABSTOP))
        return false;
    const WndImpl* impl = ImplOf(w);
    return impl && (impl->kind == WndKind::Window || impl->kind == WndKind::Dialog) && GetWindow(w, GW_CHILD) != nullptr;
}

/** The window whose tab stops Tab walks: nested control parents belong to the window around
 *  them; a window of a pane frame belongs to the frame. */
HWND RootDialog(HWND dialog)
{
    if (const HWND frame = PaneFrameOf(dialog))
        return frame;
    HWND root = dialog;
    while (IsControlParent(root) && (StyleOf(root) & WS_CHILD) && GetParent(root))
        root = GetParent(root);
    return root;
}

/** The dialog whose buttons Enter, Escape, the arrows and the mnemonics press: the root, unless
 *  the walk went on past the dialogs into a frame's panes; then the outermost dialog below the
 *  frame (a dialog in a pane keeps its own buttons; only Tab goes on to the frame's other panes). */
HWND KeyDialog(HWND dialog)
{
    HWND root = dialog;
    HWND outermost = IsDialogWindow(dialog) ? dialog : nullptr;
    while (IsControlParent(root) && (StyleOf(root) & WS_CHILD) && GetParent(root)) {
        root = GetParent(root);
        if (IsDialogWindow(root))
            outermost = root;
    }
    return IsDialogWindow(root) || !outermost ? root : outermost;
}

/** The visible, enabled controls of `dialog` in template order, entering control parents (in a
 *  pane frame, every window that holds controls); a tab stop that holds stops comes before its
 *  own controls. */
void Controls(HWND dialog, std::vector<HWND>& out, bool paneFrame = false)
{
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!Usable(w))
            continue;
        if (IsStopWithStops(w)) {
            out.push_back(w);
            Controls(w, out, false);
        } else if (Entered(w, paneFrame)) {
            Controls(w, out, paneFrame);
        } else {
            out.push_back(w);
        }
    }
}

/** The direct child of `dialog` (or of a control parent inside it) that holds `h`. */
HWND ControlOf(HWND dialog, HWND h, bool paneFrame = false)
{
    // the outermost window below `dialog` that the walk does not go into
    HWND found = nullptr;
    for (HWND w = h; w && w != dialog; w = GetParent(w)) {
        const HWND parent = GetParent(w);
        if (!parent)
            return nullptr;
        if (parent == dialog || (Entered(parent, paneFrame) && IsChild(dialog, parent))) {
            if (!found)
                found = w;
        } else {
            found = nullptr; // inside a window the walk does not enter: that window holds it
        }
    }
    // Inside a tab stop that holds stops: one of those stops, else the window itself (its
    // picture, its parts that take no Tab).
    if (found && found != h && IsStopWithStops(found)) {
        const HWND inner = ControlOf(found, h, false);
        return inner && (StyleOf(inner) & WS_TABSTOP) ? inner : found;
    }
    return found;
}

bool IsRadio(HWND h) { return (CodeOf(h) & DLGC_RADIOBUTTON) != 0; }

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

/** The first control of the group that holds `h` (a WS_GROUP control, or the first sibling). */
HWND GroupStart(HWND h)
{
    HWND start = h;
    while (!(StyleOf(start) & WS_GROUP)) {
        const HWND previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    return start;
}

/** The checked radio button of the group that holds `radio`; with none checked the group's
 *  first usable radio button, whichever way the keys came in. */
HWND CheckedInGroup(HWND dialog, HWND radio)
{
    HWND w = radio;
    do {
        if (IsRadio(w) && SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return w;
        w = GetNextDlgGroupItem(dialog, w, FALSE);
    } while (w && w != radio);
    for (HWND h = GroupStart(radio); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != GroupStart(radio) && (StyleOf(h) & WS_GROUP))
            break;
        if (IsRadio(h) && Usable(h))
            return h;
    }
    return radio;
}

/** Tab from `focus`: the next tab stop, past the other buttons of the radio group it is in, and
 *  to the checked button of a radio group it enters. */
HWND TabTarget(HWND root, HWND focus, BOOL previous)
{
    const HWND from = ControlOf(root, focus, IsPaneFrame(root));
    HWND next = GetNextDlgTabItem(root, focus, previous);
    if (from && IsRadio(from)) {
        const HWND group = GroupStart(from);
        while (next && next != from && IsRadio(next) && GetParent(next) == GetParent(from) && GroupStart(next) == group)
            next = GetNextDlgTabItem(root, next, previous);
    }
    return next && IsRadio(next) ? CheckedInGroup(root, next) : next;
}

/** The default button id of a dialog (IDOK when it names none). */
int DefaultId(HWND dialog)
{
    const auto answer = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
}

/** The control of the dialog (or of a control parent in it) with that id. */
HWND ItemOf(HWND root, int id)
{
    if (const HWND direct = GetDlgItem(root, id))
        return direct;
    std::vector<HWND> all;
    Controls(root, all);
    for (HWND h : all)
        if (GetDlgCtrlID(h) == id)
            return h;
    return nullptr;
}

/** Presses a button the way the dialog manager does: WM_COMMAND to the button's parent, nothing
 *  when the button is disabled. */
void Press(HWND root, int id)
{
    const HWND button = ItemOf(root, id);
    if (button && !IsWindowEnabled(button)) {
        QApplication::beep();
        return;
    }
    const HWND to = button ? GetParent(button) : root;
    SendMessageW(to, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

/** The dialog whose Cancel Escape presses: a page (a child dialog without a Cancel button of
 *  its own) leaves it to the dialog around it that has one, so that Escape on a page's control
 *  still cancels the dialog the page is shown in. */
HWND CancelDialog(HWND root)
{
    for (HWND h = root; h; h = GetParent(h)) {
        if (IsDialogWindow(h) && (ItemOf(h, IDCANCEL) || !(StyleOf(h) & WS_CHILD)))
            return h;
        if (!(StyleOf(h) & WS_CHILD))
            break;
    }
    return root;
}

/** The letter after a single '&' of a control's text, 0 for none. */
WCHAR Mnemonic(HWND h)
{
    WCHAR text[256] = {};
    GetWindowTextW(h, text, 256);
    for (int i = 0; text[i]; ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

WCHAR Fold(WCHAR c) { return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - 32) : c; }

/** A mnemonic key: true when a control took it. */
bool PressMnemonic(HWND root, HWND focus, WCHAR key)
{
    std::vector<HWND> all;
    Controls(root, all);
    if (all.empty())
        return false;
    // the search starts after the focused control and goes round
    const auto at = std::find(all.begin(), all.end(), ControlOf(root, focus));
    const size_t start = at == all.end() ? 0 : static_cast<size_t>(at - all.begin()) + 1;
    for (size_t k = 0; k < all.size(); ++k) {
        const HWND h = all[(start + k) % all.size()];
        const WCHAR m = Mnemonic(h);
        if (!m || Fold(m) != Fold(key))
            continue;
        const LRESULT code = CodeOf(h);
        if (code & DLGC_STATIC) {
            // a label: the control after it
            if (const HWND next = GetNextDlgTabItem(root, h, FALSE); next && next != h)
                wq::mfc::detail::DialogFocus(root, next, true);
            return true;
        }
        if (code & DLGC_BUTTON) {
            SetFocus(h);
            if (IsPushButton(code))
                Press(root, GetDlgCtrlID(h));
            else
                SendMessageW(h, BM_CLICK, 0, 0);
            return true;
        }
        wq::mfc::detail::DialogFocus(root, h, true);
        return true;
    }
    return false;
}

/** The message goes on to its window: now when it is the one being pre-translated, else by a
 *  send. */
BOOL DispatchOn(MSG* msg)
{
    if (!DispatchPending(msg))
        SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return TRUE;
}

/** The one control below `top` that shows pages (it answers kPageQuery), nearest to `top`;
 *  none when there is none or two lie as near. */
HWND OutermostPages(HWND top)
{
    std::vector<HWND> level{top};
    while (!level.empty()) {
        std::vector<HWND> found, next;
        for (HWND parent : level)
            for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
                if (!IsWindowVisible(w))
                    continue;
                if (SendMessageW(w, KeyboardPageMessage(), 0, wq::mfc::kPageQuery))
                    found.push_back(w);
                else
                    next.push_back(w);
            }
        if (!found.empty())
            return found.size() == 1 ? found.front() : nullptr;
        level = std::move(next);
    }
    return nullptr;
}

} // namespace

namespace wq::mfc::detail {

void CheckDefaultButton(HWND dialog, HWND focus)
{
    const HWND root = KeyDialog(dialog);
    if (!IsDialogWindow(root))
        return; // a frame's panes have no default button
    const LRESULT code = CodeOf(focus);
    const HWND def = ItemOf(root, DefaultId(root));
    // the button that looks like the default one: the focused push button, else the default one
    const HWND wanted = IsPushButton(code) && IsChild(root, focus) ? focus : def;
    std::vector<HWND> all;
    Controls(root, all);
    for (HWND h : all) {
        const LRESULT c = CodeOf(h);
        if ((c & DLGC_DEFPUSHBUTTON) && h != wanted)
            SendMessageW(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    if (wanted && (CodeOf(wanted) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void DialogFocus(HWND dialog, HWND control, bool selectAll)
{
    if (!control)
        return;
    SetFocus(control);
    if (selectAll && (CodeOf(control) & DLGC_HASSETSEL))
        SendMessageW(control, EM_SETSEL, 0, -1);
    CheckDefaultButton(dialog, control);
}

bool TakePageKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return false;
    WPARAM step = 0;
    if (msg.wParam == VK_TAB)
        step = GetKeyState(VK_SHIFT) < 0 ? static_cast<WPARAM>(-1) : 1;
    else if (msg.wParam == VK_NEXT)
        step = 1;
    else if (msg.wParam == VK_PRIOR)
        step = static_cast<WPARAM>(-1);
    if (step == 0)
        return false;
    HWND top = nullptr;
    for (HWND h = GetParent(msg.hwnd); h; h = (StyleOf(h) & WS_CHILD) ? GetParent(h) : nullptr) {
        if (SendMessageW(h, KeyboardPageMessage(), step, wq::mfc::kPageOfTheKeys)) {
            ShowKeyboardCues(h);
            return true;
        }
        top = h;
    }
    // Keys outside every page (a dialog's list beside its pages, its buttons): a dialog that
    // shows one set of pages turns them wherever its keys are, as a property sheet does.
    if (!top || !IsDialogWindow(top) || (StyleOf(top) & WS_CHILD))
        return false;
    if (const HWND pages = OutermostPages(top); pages && SendMessageW(pages, KeyboardPageMessage(), step, wq::mfc::kPageAnywhere)) {
        ShowKeyboardCues(top);
        return true;
    }
    return false;
}

HWND NextFocusAfter(HWND control)
{
    // the dialog (or the frame of control-parent panes) whose tab stops the control is one of
    HWND holder = GetParent(control);
    while (holder && !IsDialogWindow(holder) && (StyleOf(holder) & WS_CHILD) && GetParent(holder))
        holder = GetParent(holder);
    if (!holder)
        return nullptr;
    const HWND root = RootDialog(holder);
    const HWND next = GetNextDlgTabItem(root, control, FALSE);
    if (next && next != control && IsWindowEnabled(next) && IsWindowVisible(next))
        return next;
    return root;
}

bool PressFocusedPushButton(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN || !PressesFocusedButton(msg))
        return false;
    const HWND button = msg.hwnd;
    if (!IsWindowEnabled(button)) {
        QApplication::beep();
        return true;
    }
    // the button itself, by its window: ids repeat from pane to pane
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
}

HWND DialogFirstFocus(HWND dialog)
{
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    return first && IsRadio(first) ? CheckedInGroup(dialog, first) : first;
}

} // namespace wq::mfc::detail

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    const bool paneFrame = IsPaneFrame(dialog);
    std::vector<HWND> all;
    Controls(dialog, all, paneFrame);
    std::vector<HWND> stops;
    for (HWND h : all)
        if (StyleOf(h) & WS_TABSTOP)
            stops.push_back(h);
    if (stops.empty())
        return control;
    const HWND from = control ? ControlOf(dialog, control, paneFrame) : nullptr;
    const auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end())
        return previous ? stops.back() : stops.front();
    // the next tab stop after the control in template order, going round
    const size_t n = all.size();
    const size_t index = static_cast<size_t>(at - all.begin());
    for (size_t k = 1; k <= n; ++k) {
        const HWND h = all[previous ? (index + n - k) % n : (index + k) % n];
        if (StyleOf(h) & WS_TABSTOP)
            return h;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || !control)
        return nullptr;
    const HWND parent = GetParent(control);
    std::vector<HWND> siblings;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        siblings.push_back(w);
    const auto self = std::find(siblings.begin(), siblings.end(), control);
    if (self == siblings.end())
        return control;
    // the group: from the last WS_GROUP mark at or before the control to the next mark
    auto first = self;
    while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP))
        --first;
    auto last = self + 1;
    while (last != siblings.end() && !(StyleOf(*last) & WS_GROUP))
        ++last;
    const std::vector<HWND> group(first, last);
    const size_t n = group.size();
    const size_t index = static_cast<size_t>(std::find(group.begin(), group.end(), control) - group.begin());
    for (size_t k = 1; k < n; ++k) {
        const HWND h = group[previous ? (index + n - k) % n : (index + k) % n];
        if (Usable(h))
            return h;
    }
    return control;
}

bool PressesFocusedButton(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !IsWindow(msg.hwnd))
        return false;
    const LRESULT code = CodeOf(msg.hwnd, msg.wParam);
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return false;
    if (msg.wParam == VK_SPACE)
        return (code & DLGC_BUTTON) != 0;
    return msg.wParam == VK_RETURN && IsPushButton(code) && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    const HWND tabRoot = RootDialog(dialog);
    const HWND root = KeyDialog(dialog);
    const HWND focus = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        if (TakePageKey(*msg))
            return TRUE;
        const auto key = static_cast<UINT>(msg->wParam);
        const LRESULT code = CodeOf(focus, key);
        if (code & DLGC_WANTMESSAGE)
            break;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        switch (key) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            // the keys move the focus: from now on the window shows where it is
            ShowKeyboardCues(tabRoot);
            if (const HWND next = TabTarget(tabRoot, focus, shift ? TRUE : FALSE))
                DialogFocus(tabRoot, next, true);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            const HWND control = ControlOf(root, focus);
            const HWND next = control ? GetNextDlgGroupItem(root, control, key == VK_LEFT || key == VK_UP) : nullptr;
            ShowKeyboardCues(root);
            if (next && next != control) {
                DialogFocus(root, next, false);
                const DWORD type = StyleOf(next) & BS_TYPEMASK;
                if (IsRadio(next) && type == BS_AUTORADIOBUTTON)
                    SendMessageW(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN:
            if (code & DLGC_WANTALLKEYS)
                break;
            Press(root, IsPushButton(code) ? GetDlgCtrlID(focus) : DefaultId(root));
            return TRUE;
        case VK_ESCAPE:
            if (code & DLGC_WANTALLKEYS)
                break;
            // A dialog that is a part of a frame's pane (a panel, a search form) has nothing to
            // cancel: Escape does not end it, unless it has a Cancel button of its own.
            if ((StyleOf(root) & WS_CHILD) && PaneFrameOf(root) && !ItemOf(root, IDCANCEL))
                return TRUE;
            Press(CancelDialog(root), IDCANCEL);
            return TRUE;
        default: break;
        }
        break;
    }
    case WM_SYSCHAR:
        ShowKeyboardCues(root);
        if (PressMnemonic(root, focus, static_cast<WCHAR>(msg->wParam)))
            return TRUE;
        break;
    case WM_CHAR: {
        const auto ch = static_cast<WCHAR>(msg->wParam);
        const LRESULT code = CodeOf(focus, ch);
        if (ch > u' ' && !(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) && PressMnemonic(root, focus, ch))
            return TRUE;
        // Enter, Escape and Tab made their characters too: the dialog took their keys already
        if ((ch == u'\r' || ch == 0x1B) && !(code & DLGC_WANTALLKEYS))
            return TRUE;
        if (ch == u'\t' && !(code & DLGC_WANTTAB))
            return TRUE;
        break;
    }
    default: break;
    }
    return DispatchOn(msg);
}

UINT KeyboardPageMessage()
{
    static const UINT message = RegisterWindowMessageW(u"WqKeyboardPage");
    return message;
}

UINT KeyboardMenuPointMessage()
{
    static const UINT message = RegisterWindowMessageW(u"WqKeyboardMenuPoint");
    return message;
}
