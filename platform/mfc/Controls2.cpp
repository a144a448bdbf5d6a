/*
 * Shows tool tips through the tip text of each tool's own Qt widget, so the tip window itself
 * draws nothing here. The texts live in a map keyed by window handle. Adding, updating, deleting
 * and activating change that state first and then call Apply, which brings the widget into line
 * with it.
 */
#include "platform/mfc/Controls2.h"

#include "platform/mfc/QtBridge.h"

#include <QWidget>

CToolTipCtrl::~CToolTipCtrl()
{
    // The widgets can outlive this control, so their tips are cleared here; handles that no longer
    // have a widget are skipped.
    for (const auto& [tool, text] : m_tools)
        if (QWidget* w = wq::mfc::WidgetOf(tool))
            w->setToolTip(QString());
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(WS_EX_TOOLWINDOW, u"tooltips_class32", u"", WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}

void CToolTipCtrl::Apply(HWND tool) const
{
    QWidget* w = wq::mfc::WidgetOf(tool);
    if (!w)
        return;
    const auto it = m_tools.find(tool);
    // An inactive control clears the widget's tip but keeps the text in the map, so activating it
    // again can restore it.
    if (!m_active || it == m_tools.end()) {
        w->setToolTip(QString());
        return;
    }
    w->setToolTip(QString::fromUtf16(it->second.GetString(), it->second.GetLength()));
    if (m_background != CLR_INVALID && m_text != CLR_INVALID) {
        // Qt's tips have no colours of their own: a tool's tips take its style sheet's.
        const auto css = [](COLORREF c) {
            return QStringLiteral("rgb(%1, %2, %3)").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
        };
        w->setStyleSheet(QStringLiteral("QToolTip { background-color: %1; color: %2; }").arg(css(m_background), css(m_text)));
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const WCHAR* text, const RECT*, UINT_PTR)
{
    if (!tool || !tool->m_hWnd || !wq::mfc::WidgetOf(tool->m_hWnd))
        return FALSE;
    // Adding a tool twice replaces its text, so the tool count does not grow.
    m_tools[tool->m_hWnd] = CString(text ? text : u"");
    Apply(tool->m_hWnd);
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const WCHAR* text, CWnd* tool, UINT_PTR)
{
    if (!tool)
        return;
    const auto it = m_tools.find(tool->m_hWnd);
    if (it == m_tools.end())
        return;
    it->second = CString(text ? text : u"");
    Apply(tool->m_hWnd);
}

void CToolTipCtrl::DelTool(CWnd* tool, UINT_PTR)
{
    if (!tool || !m_tools.erase(tool->m_hWnd))
        return;
    // With the entry already erased, Apply finds no text and clears the tip.
    Apply(tool->m_hWnd);
}

void CToolTipCtrl::GetText(CString& text, CWnd* tool, UINT_PTR) const
{
    const auto it = tool ? m_tools.find(tool->m_hWnd) : m_tools.end();
    text = it == m_tools.end() ? CString() : it->second;
}

void CToolTipCtrl::Activate(BOOL active)
{
    m_active = active != FALSE;
    for (const auto& [tool, text] : m_tools)
        Apply(tool);
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    const int previous = m_maxWidth;
    m_maxWidth = width;
    return previous;
}
