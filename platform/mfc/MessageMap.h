#pragma once

// Message maps: a class lists the messages, commands and notifications it handles between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; the window looks them up from the most derived class to
// its bases. The common window messages (paint, mouse, keys, focus, size...) need no entry: they
// reach the virtual handlers of CWnd (OnPaint, OnMouseMove...), which a class overrides; their
// ON_WM_* entries are accepted and do nothing.

#include "platform/mfc/MfcTypes.h"

#include <functional>
#include <vector>

class CCmdTarget;

namespace wq::mfc {

enum class EntryKind {
    Message,        //< a window message by number
    Registered,     //< a registered message, number read at dispatch time from a variable
    Command,        //< WM_COMMAND from a menu or accelerator, or BN_CLICKED, by identifier range
    Control,        //< WM_COMMAND with a notification code, by identifier range
    Notify,         //< WM_NOTIFY with a code, by identifier range
    ReflectControl, //< a control's own WM_COMMAND notification, reflected back to it
    ReflectNotify,  //< a control's own WM_NOTIFY, reflected back to it
};

struct MessageEntry {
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

struct MessageMap {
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

#define END_MESSAGE_MAP() }}; return &map; }

#define ON_MESSAGE(message, fn) ::wq::mfc::MessageHandler<ThisClass>(message, fn),
#define ON_REGISTERED_MESSAGE(messageVariable, fn) ::wq::mfc::RegisteredHandler<ThisClass>(&(messageVariable), fn),
#define ON_COMMAND(id, fn) ::wq::mfc::ControlHandler<ThisClass>(::wq::mfc::EntryKind::Command, 0, id, id, fn),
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

// The common window messages reach CWnd's virtual handlers without an entry.
#define ON_WM_CREATE()
#define ON_WM_DESTROY()
#define ON_WM_CLOSE()
#define ON_WM_PAINT()
#define ON_WM_NCPAINT()
#define ON_WM_ERASEBKGND()
#define ON_WM_SIZE()
#define ON_WM_MOVE()
#define ON_WM_SHOWWINDOW()
#define ON_WM_TIMER()
#define ON_WM_SETFOCUS()
#define ON_WM_KILLFOCUS()
#define ON_WM_MOUSEMOVE()
#define ON_WM_MOUSEWHEEL()
#define ON_WM_MOUSELEAVE()
#define ON_WM_LBUTTONDOWN()
#define ON_WM_LBUTTONUP()
#define ON_WM_LBUTTONDBLCLK()
#define ON_WM_RBUTTONDOWN()
#define ON_WM_RBUTTONUP()
#define ON_WM_MBUTTONDOWN()
#define ON_WM_KEYDOWN()
#define ON_WM_KEYUP()
#define ON_WM_CHAR()
#define ON_WM_CONTEXTMENU()
#define ON_WM_DRAWITEM()
#define ON_WM_MEASUREITEM()
#define ON_WM_CTLCOLOR()
#define ON_WM_HSCROLL()
#define ON_WM_VSCROLL()
#define ON_WM_SETCURSOR()
#define ON_WM_ENABLE()
#define ON_WM_NCLBUTTONDOWN()
#define ON_WM_INITMENUPOPUP()

// Run-time class information is the C++ type system here.
#define DECLARE_DYNAMIC(theClass)
#define IMPLEMENT_DYNAMIC(theClass, baseClass)
#define DECLARE_DYNCREATE(theClass)
#define IMPLEMENT_DYNCREATE(theClass, baseClass)
