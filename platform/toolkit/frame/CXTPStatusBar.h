#pragma once

// The status bar of a frame: panes named by indicator identifiers. ID_SEPARATOR is the message
// pane (it takes the free width); ID_INDICATOR_CAPS, _NUM and _SCRL show the lock keys.

#include "platform/afx/CString.h"
#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;

class WQ_TOOLKIT_API CXTPStatusBar {
public:
    CXTPStatusBar();
    ~CXTPStatusBar();
    CXTPStatusBar(const CXTPStatusBar&) = delete;
    CXTPStatusBar& operator=(const CXTPStatusBar&) = delete;

    /** Puts the bar along the bottom of the frame; FALSE when it has no window. */
    BOOL Create(CWnd* frame);
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const;
    /** The pane of an indicator, -1 when none. */
    int CommandToIndex(UINT id) const;
    BOOL SetPaneText(int index, const WCHAR* text);
    CString GetPaneText(int index) const;
    void SetPaneWidth(int index, int width);
    BOOL IsVisible() const;
    void SetVisible(BOOL visible);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
