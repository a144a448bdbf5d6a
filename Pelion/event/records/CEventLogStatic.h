#pragma once

// A static text and a button painted on the event tool bar's colour: each answers the reflected
// control-colour query with that colour's brush (the text colour stays).

#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"

/** The colour of the event and alarm tool bars. */
inline constexpr COLORREF kEventToolBarColour = RGB(57, 79, 101);

/** `Base` answering the control-colour query `Query` on the tool bar's colour. */
template <class Base, UINT Query>
class CToolBarColoured : public Base {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != Query)
            return Base::OnChildNotify(message, wParam, lParam, result);
        ::SetBkColor(reinterpret_cast<HDC>(wParam), kEventToolBarColour);
        if (result != nullptr)
            *result = reinterpret_cast<LRESULT>(m_brush.GetSafeHandle());
        return TRUE;
    }

private:
    CBrush m_brush{kEventToolBarColour};
};

class CEventLogStatic : public CToolBarColoured<CStatic, WM_CTLCOLORSTATIC> {};

class CEventButton : public CToolBarColoured<CButton, WM_CTLCOLORBTN> {};
