/*
 * Adds WS_MAXIMIZE before the base class sees the creation data, so the window starts maximised.
 */
#include "Fenwick/CChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style |= WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}
