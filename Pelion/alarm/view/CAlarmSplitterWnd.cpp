#include "Pelion/alarm/view/CAlarmSplitterWnd.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"

namespace {

bool Shrunk(int size) { return size > 0 && size < CAlarmSplitterWnd::kMinimumPane; }

/** A first pane between 1 and 299 pixels grows to the minimum; 0 (collapsed) stays. The size a
 *  bar was dragged to counts as well as the one shown, so the pane never shows smaller. */
void KeepShownPaneAtLeastMinimum(int& ideal, int& current)
{
    if (Shrunk(ideal) || (ideal != 0 && Shrunk(current))) {
        ideal = CAlarmSplitterWnd::kMinimumPane;
        current = CAlarmSplitterWnd::kMinimumPane;
    }
}

CFrameWnd* FrameAbove(CWnd* wnd)
{
    for (CWnd* parent = wnd->GetParent(); parent != nullptr; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

} // namespace

void CAlarmSplitterWnd::RecalcLayout()
{
    if (!m_columns.empty())
        KeepShownPaneAtLeastMinimum(m_columns.front().ideal, m_columns.front().current);
    if (!m_rows.empty())
        KeepShownPaneAtLeastMinimum(m_rows.front().ideal, m_rows.front().current);
    CSplitterWnd::RecalcLayout();
}

CWnd* CAlarmSplitterWnd::GetActivePane(int* row, int* column)
{
    CWnd* pane = nullptr;
    if (CFrameWnd* frame = FrameAbove(this))
        pane = frame->GetActiveView();
    if (pane == nullptr)
        pane = CWnd::GetFocus();
    int r = 0;
    int c = 0;
    if (pane == nullptr || !IsChildPane(pane, &r, &c))
        return nullptr;
    if (row != nullptr)
        *row = r;
    if (column != nullptr)
        *column = c;
    return pane;
}
