#pragma once

// A small pop-up grid for pointing at a time of day in quarter hours: am or pm, the hour, the
// quarter. It closes itself when it loses the focus.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

#include <vector>

class TARSELCOMMONGUI_API CTimePicker : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    struct Cell {
        CString text;
        CRect rect;
        bool marked = false;
    };

    CTimePicker() = default;
    ~CTimePicker() override = default;

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWnd);

    const std::vector<Cell>& AmPmCells() const { return m_ampm; }
    const std::vector<Cell>& HourCells() const { return m_hours; }
    const std::vector<Cell>& QuarterCells() const { return m_quarters; }
    const CRect& QuarterArea() const { return m_quarterArea; }

    static constexpr int kCell = 30;

private:
    void myPaint(CDC* dc);
    void OffsetQuarters(int x);
    void LabelHours(bool pm);

    CRect m_ampmArea;
    CRect m_hourArea;
    CRect m_quarterArea;
    std::vector<Cell> m_ampm;
    std::vector<Cell> m_hours;
    std::vector<Cell> m_quarters;
};
