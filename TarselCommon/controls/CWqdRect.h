#pragma once

// Rectangles initialised from a window: its screen rectangle or its client rectangle; empty for
// a null handle or one that is not a window.

#include "platform/mfc/Wnd.h"
#include "platform/win/WinMessages.h"

class CWqdWindowRect : public CRect {
public:
    explicit CWqdWindowRect(HWND hwnd)
    {
        SetRectEmpty();
        if (hwnd && ::IsWindow(hwnd))
            ::GetWindowRect(hwnd, this);
    }
    explicit CWqdWindowRect(const CWnd* wnd) : CWqdWindowRect(wnd ? wnd->GetSafeHwnd() : nullptr) {}
    CWqdWindowRect& operator=(const RECT& r)
    {
        left = r.left; top = r.top; right = r.right; bottom = r.bottom;
        return *this;
    }
};

class CWqdClientRect : public CRect {
public:
    explicit CWqdClientRect(HWND hwnd)
    {
        SetRectEmpty();
        if (hwnd && ::IsWindow(hwnd))
            ::GetClientRect(hwnd, this);
    }
    explicit CWqdClientRect(const CWnd* wnd) : CWqdClientRect(wnd ? wnd->GetSafeHwnd() : nullptr) {}
    CWqdClientRect& operator=(const RECT& r)
    {
        left = r.left; top = r.top; right = r.right; bottom = r.bottom;
        return *this;
    }
};
