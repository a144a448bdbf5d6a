#pragma once

// Message maps: a class lists the messages, commands and notifications it handles between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; the window looks them up from the most derived class to
// its bases. Any message can be mapped: window messages by number (ON_MESSAGE, or ON_WM_* with the
// handler's own arguments), commands and control notifications by identifier range and code,
// WM_NOTIFY by code, and the state of a command's menu items and buttons (ON_UPDATE_COMMAND_UI).
// Commands travel a route of targets (CCmdTarget::OnCmdMsg): a frame offers them to its active
// view, the view to its document, then the frame itself and the application.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <functional>
#include <vector>

class CCmdTarget;
class CCmdUI;

namespace wq::mfc {

enum class EntryKind {
    Message,        //< a window message by number
    Registered,     //< a registered message, number read at dispatch time from a variable
    Command,        //< WM_COMMAND from a menu or accelerator, or BN_CLICKED, by identifier range
    Control,        //< WM_COMMAND with a notification code, by identifier range
    Notify,         //< WM_NOTIFY with a code, by identifier range
    ReflectControl, //< a control's own WM_COMMAND notification, reflected back to it
    ReflectNotify,  //< a control's own WM_NOTIFY, reflected back to it
    UpdateCommandUI, //< the state of a command's items, by identifier range (CCmdUI* in lParam)
};

struct WQ_MFC_API MessageEntry {
    EntryKind kind;
    UINT message = 0;        //< Message
    const UINT* registered = nullptr;
    UINT code = 0;           //< notification code
    UINT first = 0;          //< identifier range
    UINT last = 0;
    /** Runs the handler; returns its result, and sets `handled` false when an "EX" handler
     *  declined (the message then continues to the parent or the default). */
    std::function<LRESULT(CCmdTarget*, WPARAM, LPARAM, bool& handled)> call;
};

struct WQ_MFC_API MessageMap {
    const MessageMap* (*base)();
    std::vector<MessageEntry> entries;
};

template <class T>
MessageEntry MessageHandler(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM))
{
    return {EntryKind::Message, message, nullptr, 0, 0, 0,
        [fn](CCmdTarget* t, WPARAM w, LPARAM l, bool&) { return (static_cast<T*>(t)->*fn)(w, l); }};
}
template <class T>
MessageEntry RegisteredHandler(const UINT* message, LRESULT (T::*fn)(WPARAM, LPARAM))
{
    return {EntryKind::Registered, 0, message, 0, 0, 0,
        [fn](CCmdTarget* t, WPARAM w, LPARAM l, bool&) { return (static_cast<T*>(t)->*fn)(w, l); }};
}
template <class T>
MessageEntry ControlHandler(EntryKind kind, UINT code, UINT first, UINT last, void (T::*fn)())
{
    return {kind, 0, nullptr, code, first, last,
        [fn](CCmdTarget* t, WPARAM, LPARAM, bool&) { (static_cast<T*>(t)->*fn)(); return LRESULT(1); }};
}
template <class T>
MessageEntry ControlRangeHandler(EntryKind kind, UINT code, UINT first, UINT last, void (T::*fn)(UINT))
{
    return {kind, 0, nullptr, code, first, last,
        [fn](CCmdTarget* t, WPARAM w, LPARAM, bool&) { (static_cast<T*>(t)->*fn)(LOWORD(w)); return LRESULT(1); }};
}
template <class T>
MessageEntry CommandExHandler(UINT first, UINT last, BOOL (T::*fn)(UINT))
{
    return {EntryKind::Command, 0, nullptr, 0, first, last,
        [fn](CCmdTarget* t, WPARAM w, LPARAM, bool& handled) { handled = (static_cast<T*>(t)->*fn)(LOWORD(w)) != FALSE; return LRESULT(1); }};
}
template <class T>
MessageEntry UpdateHandler(UINT first, UINT last, void (T::*fn)(CCmdUI*))
{
    return {EntryKind::UpdateCommandUI, 0, nullptr, 0, first, last,
        [fn](CCmdTarget* t, WPARAM, LPARAM l, bool&) { (static_cast<T*>(t)->*fn)(reinterpret_cast<CCmdUI*>(l)); return LRESULT(1); }};
}
template <class T>
MessageEntry ReflectExHandler(UINT code, BOOL (T::*fn)())
{
    return {EntryKind::ReflectControl, 0, nullptr, code, 0, 0xFFFF,
        [fn](CCmdTarget* t, WPARAM, LPARAM, bool& handled) { handled = (static_cast<T*>(t)->*fn)() != FALSE; return LRESULT(1); }};
}
template <class T>
MessageEntry NotifyHandler(EntryKind kind, UINT code, UINT first, UINT last, void (T::*fn)(NMHDR*, LRESULT*))
{
    return {kind, 0, nullptr, code, first, last, [fn](CCmdTarget* t, WPARAM, LPARAM l, bool&) {
                LRESULT result = 0;
                (static_cast<T*>(t)->*fn)(reinterpret_cast<NMHDR*>(l), &result);
                return result;
            }};
}

} // namespace wq::mfc

#define afx_msg

#define DECLARE_MESSAGE_MAP()                                  \
public:                                                        \
    static const ::wq::mfc::MessageMap* GetThisMessageMap();   \
    const ::wq::mfc::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const ::wq::mfc::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::wq::mfc::MessageMap* theClass::GetThisMessageMap()                           \
    {                                                                                    \
        using ThisClass [[maybe_unused]] = theClass;                                                    \
        using TheBaseClass [[maybe_unused]] = baseClass;                                                \
        static const ::wq::mfc::MessageMap map{&TheBaseClass::GetThisMessageMap, {

// The map of a class template: BEGIN_TEMPLATE_MESSAGE_MAP(CBorder, Base, Base) for
// template <class Base> class CBorder : public Base; in the header, after the class.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, typeName, baseClass)                        \
    template <class typeName>                                                            \
    const ::wq::mfc::MessageMap* theClass<typeName>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <class typeName>                                                            \
    const ::wq::mfc::MessageMap* theClass<typeName>::GetThisMessageMap()                 \
    {                                                                                    \
        using ThisClass [[maybe_unused]] = theClass<typeName>;                           \
        using TheBaseClass [[maybe_unused]] = baseClass;                                 \
        static const ::wq::mfc::MessageMap map{&TheBaseClass::GetThisMessageMap, {

#define END_MESSAGE_MAP() }}; return &map; }

#define ON_MESSAGE(message, fn) ::wq::mfc::MessageHandler<ThisClass>(message, fn),
#define ON_REGISTERED_MESSAGE(messageVariable, fn) ::wq::mfc::RegisteredHandler<ThisClass>(&(messageVariable), fn),
#define ON_COMMAND(id, fn) ::wq::mfc::ControlHandler<ThisClass>(::wq::mfc::EntryKind::Command, 0, id, id, fn),
#define ON_COMMAND_EX(id, fn) ::wq::mfc::CommandExHandler<ThisClass>(id, id, fn),
#define ON_COMMAND_EX_RANGE(first, last, fn) ::wq::mfc::CommandExHandler<ThisClass>(first, last, fn),
#define ON_UPDATE_COMMAND_UI(id, fn) ::wq::mfc::UpdateHandler<ThisClass>(id, id, fn),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) ::wq::mfc::UpdateHandler<ThisClass>(first, last, fn),
#define ON_COMMAND_RANGE(first, last, fn) ::wq::mfc::ControlRangeHandler<ThisClass>(::wq::mfc::EntryKind::Command, 0, first, last, fn),
#define ON_CONTROL(code, id, fn) ::wq::mfc::ControlHandler<ThisClass>(::wq::mfc::EntryKind::Control, code, id, id, fn),
#define ON_CONTROL_RANGE(code, first, last, fn) ::wq::mfc::ControlRangeHandler<ThisClass>(::wq::mfc::EntryKind::Control, code, first, last, fn),
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_NOTIFY(code, id, fn) ::wq::mfc::NotifyHandler<ThisClass>(::wq::mfc::EntryKind::Notify, code, id, id, fn),
#define ON_NOTIFY_RANGE(code, first, last, fn) ::wq::mfc::NotifyHandler<ThisClass>(::wq::mfc::EntryKind::Notify, code, first, last, fn),
#define ON_CONTROL_REFLECT(code, fn) ::wq::mfc::ControlHandler<ThisClass>(::wq::mfc::EntryKind::ReflectControl, code, 0, 0xFFFF, fn),
#define ON_CONTROL_REFLECT_EX(code, fn) ::wq::mfc::ReflectExHandler<ThisClass>(code, fn),
#define ON_NOTIFY_REFLECT(code, fn) ::wq::mfc::NotifyHandler<ThisClass>(::wq::mfc::EntryKind::ReflectNotify, code, 0, 0xFFFF, fn),
#define ON_EN_CHANGE_REFLECT(fn) ON_CONTROL_REFLECT(EN_CHANGE, fn)

// The window messages with their own handlers (OnPaint, OnSize...): the entry takes the message
// apart into the handler's arguments (MessageCrackers.h). A class that handles one declares the
// handler (not virtual) and names it in its map; unmapped messages go to DefWindowProc.
#define ON_WM_CREATE() ::wq::mfc::WindowMessage<WM_CREATE, ThisClass>(&ThisClass::OnCreate),
#define ON_WM_DESTROY() ::wq::mfc::WindowMessage<WM_DESTROY, ThisClass>(&ThisClass::OnDestroy),
#define ON_WM_NCDESTROY() ::wq::mfc::WindowMessage<WM_NCDESTROY, ThisClass>(&ThisClass::OnNcDestroy),
#define ON_WM_CLOSE() ::wq::mfc::WindowMessage<WM_CLOSE, ThisClass>(&ThisClass::OnClose),
#define ON_WM_PAINT() ::wq::mfc::WindowMessage<WM_PAINT, ThisClass>(&ThisClass::OnPaint),
#define ON_WM_NCPAINT() ::wq::mfc::WindowMessage<WM_NCPAINT, ThisClass>(&ThisClass::OnNcPaint),
#define ON_WM_ERASEBKGND() ::wq::mfc::WindowMessage<WM_ERASEBKGND, ThisClass>(&ThisClass::OnEraseBkgnd),
#define ON_WM_SIZE() ::wq::mfc::WindowMessage<WM_SIZE, ThisClass>(&ThisClass::OnSize),
#define ON_WM_GETMINMAXINFO() ::wq::mfc::WindowMessage<WM_GETMINMAXINFO, ThisClass>(&ThisClass::OnGetMinMaxInfo),
#define ON_WM_MOVE() ::wq::mfc::WindowMessage<WM_MOVE, ThisClass>(&ThisClass::OnMove),
#define ON_WM_SHOWWINDOW() ::wq::mfc::WindowMessage<WM_SHOWWINDOW, ThisClass>(&ThisClass::OnShowWindow),
#define ON_WM_TIMER() ::wq::mfc::WindowMessage<WM_TIMER, ThisClass>(&ThisClass::OnTimer),
#define ON_WM_SETFOCUS() ::wq::mfc::WindowMessage<WM_SETFOCUS, ThisClass>(&ThisClass::OnSetFocus),
#define ON_WM_KILLFOCUS() ::wq::mfc::WindowMessage<WM_KILLFOCUS, ThisClass>(&ThisClass::OnKillFocus),
#define ON_WM_MOUSEMOVE() ::wq::mfc::WindowMessage<WM_MOUSEMOVE, ThisClass>(&ThisClass::OnMouseMove),
#define ON_WM_MOUSEWHEEL() ::wq::mfc::WindowMessage<WM_MOUSEWHEEL, ThisClass>(&ThisClass::OnMouseWheel),
#define ON_WM_MOUSELEAVE() ::wq::mfc::WindowMessage<WM_MOUSELEAVE, ThisClass>(&ThisClass::OnMouseLeave),
#define ON_WM_LBUTTONDOWN() ::wq::mfc::WindowMessage<WM_LBUTTONDOWN, ThisClass>(&ThisClass::OnLButtonDown),
#define ON_WM_LBUTTONUP() ::wq::mfc::WindowMessage<WM_LBUTTONUP, ThisClass>(&ThisClass::OnLButtonUp),
#define ON_WM_LBUTTONDBLCLK() ::wq::mfc::WindowMessage<WM_LBUTTONDBLCLK, ThisClass>(&ThisClass::OnLButtonDblClk),
#define ON_WM_RBUTTONDOWN() ::wq::mfc::WindowMessage<WM_RBUTTONDOWN, ThisClass>(&ThisClass::OnRButtonDown),
#define ON_WM_RBUTTONUP() ::wq::mfc::WindowMessage<WM_RBUTTONUP, ThisClass>(&ThisClass::OnRButtonUp),
#define ON_WM_RBUTTONDBLCLK() ::wq::mfc::WindowMessage<WM_RBUTTONDBLCLK, ThisClass>(&ThisClass::OnRButtonDblClk),
#define ON_WM_MBUTTONDOWN() ::wq::mfc::WindowMessage<WM_MBUTTONDOWN, ThisClass>(&ThisClass::OnMButtonDown),
#define ON_WM_MBUTTONUP() ::wq::mfc::WindowMessage<WM_MBUTTONUP, ThisClass>(&ThisClass::OnMButtonUp),
#define ON_WM_KEYDOWN() ::wq::mfc::WindowMessage<WM_KEYDOWN, ThisClass>(&ThisClass::OnKeyDown),
#define ON_WM_KEYUP() ::wq::mfc::WindowMessage<WM_KEYUP, ThisClass>(&ThisClass::OnKeyUp),
#define ON_WM_CHAR() ::wq::mfc::WindowMessage<WM_CHAR, ThisClass>(&ThisClass::OnChar),
#define ON_WM_SYSKEYDOWN() ::wq::mfc::WindowMessage<WM_SYSKEYDOWN, ThisClass>(&ThisClass::OnSysKeyDown),
#define ON_WM_SYSKEYUP() ::wq::mfc::WindowMessage<WM_SYSKEYUP, ThisClass>(&ThisClass::OnSysKeyUp),
#define ON_WM_SYSCHAR() ::wq::mfc::WindowMessage<WM_SYSCHAR, ThisClass>(&ThisClass::OnSysChar),
#define ON_WM_CONTEXTMENU() ::wq::mfc::WindowMessage<WM_CONTEXTMENU, ThisClass>(&ThisClass::OnContextMenu),
#define ON_WM_DRAWITEM() ::wq::mfc::WindowMessage<WM_DRAWITEM, ThisClass>(&ThisClass::OnDrawItem),
#define ON_WM_MEASUREITEM() ::wq::mfc::WindowMessage<WM_MEASUREITEM, ThisClass>(&ThisClass::OnMeasureItem),
#define ON_WM_HSCROLL() ::wq::mfc::WindowMessage<WM_HSCROLL, ThisClass>(&ThisClass::OnHScroll),
#define ON_WM_VSCROLL() ::wq::mfc::WindowMessage<WM_VSCROLL, ThisClass>(&ThisClass::OnVScroll),
#define ON_WM_SETCURSOR() ::wq::mfc::WindowMessage<WM_SETCURSOR, ThisClass>(&ThisClass::OnSetCursor),
#define ON_WM_ENABLE() ::wq::mfc::WindowMessage<WM_ENABLE, ThisClass>(&ThisClass::OnEnable),
#define ON_WM_NCLBUTTONDOWN() ::wq::mfc::WindowMessage<WM_NCLBUTTONDOWN, ThisClass>(&ThisClass::OnNcLButtonDown),
#define ON_WM_GETDLGCODE() ::wq::mfc::WindowMessage<WM_GETDLGCODE, ThisClass>(&ThisClass::OnGetDlgCode),
#define ON_WM_SYSCOMMAND() ::wq::mfc::WindowMessage<WM_SYSCOMMAND, ThisClass>(&ThisClass::OnSysCommand),
#define ON_WM_ACTIVATE() ::wq::mfc::WindowMessage<WM_ACTIVATE, ThisClass>(&ThisClass::OnActivate),
#define ON_WM_INITMENU() ::wq::mfc::WindowMessage<WM_INITMENU, ThisClass>(&ThisClass::OnInitMenu),
#define ON_WM_MENUSELECT() ::wq::mfc::WindowMessage<WM_MENUSELECT, ThisClass>(&ThisClass::OnMenuSelect),
#define ON_WM_ENTERMENULOOP() ::wq::mfc::WindowMessage<WM_ENTERMENULOOP, ThisClass>(&ThisClass::OnEnterMenuLoop),
#define ON_WM_EXITMENULOOP() ::wq::mfc::WindowMessage<WM_EXITMENULOOP, ThisClass>(&ThisClass::OnExitMenuLoop),
#define ON_WM_INITMENUPOPUP() ::wq::mfc::WindowMessage<WM_INITMENUPOPUP, ThisClass>(&ThisClass::OnInitMenuPopup),
#define ON_WM_CAPTURECHANGED() ::wq::mfc::WindowMessage<WM_CAPTURECHANGED, ThisClass>(&ThisClass::OnCaptureChanged),
#define ON_WM_CANCELMODE() ::wq::mfc::WindowMessage<WM_CANCELMODE, ThisClass>(&ThisClass::OnCancelMode),
#define ON_WM_SYSCOLORCHANGE() ::wq::mfc::WindowMessage<WM_SYSCOLORCHANGE, ThisClass>(&ThisClass::OnSysColorChange),
#define ON_WM_MDIACTIVATE() ::wq::mfc::WindowMessage<WM_MDIACTIVATE, ThisClass>(&ThisClass::OnMDIActivate),
#define ON_WM_CTLCOLOR()                                                           \
    ::wq::mfc::WindowMessage<WM_CTLCOLORSTATIC, ThisClass>(&ThisClass::OnCtlColor), \
    ::wq::mfc::WindowMessage<WM_CTLCOLOREDIT, ThisClass>(&ThisClass::OnCtlColor),   \
    ::wq::mfc::WindowMessage<WM_CTLCOLORBTN, ThisClass>(&ThisClass::OnCtlColor),

// Type checks are the C++ type system here; classes made by name are in RuntimeClass.h.
#define DECLARE_DYNAMIC(theClass)
#define IMPLEMENT_DYNAMIC(theClass, baseClass)
