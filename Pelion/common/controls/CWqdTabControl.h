#pragma once

// The toolkit's tab strip and report control in the program's look: the profile's font, and for
// the tabs the program's colours (dark page, light selected tab, darker others, each tab a
// vertical gradient).

#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/toolkit/tab/CXTPTabPaintManager.h"

class CWqdTabColorSet : public CXTPTabPaintManager::CColorSet {
public:
    static constexpr COLORREF kSelectedText = 0x392409;
    static constexpr COLORREF kText = 0xF9F8E1;
    static constexpr COLORREF kClient = 0x654F39;
    static constexpr COLORREF kSelectedTop = 0xF0E2CF;
    static constexpr COLORREF kSelectedBottom = 0xE5CFAC;
    static constexpr COLORREF kTop = 0x988269;
    static constexpr COLORREF kBottom = 0x896946;

    ~CWqdTabColorSet() override;
    void RefreshMetrics() override;
    COLORREF GetItemColor(CXTPTabManagerItem* item) override;
    void FillClient(CDC* dc, CRect rc, CXTPTabControl* control) override;
    /** The ground under a tab stays as it is. */
    COLORREF FillTabButton(CDC* dc, CRect rc, CXTPTabManagerItem* item) override;
    /** The tab's face: a vertical gradient, one row at a time. */
    COLORREF FillPropertyButton(CDC* dc, CRect rc, CXTPTabManagerItem* item) override;
    void FillNavigateButton(CDC* dc, CRect rc, BOOL pressed) override;

    /** The colour of row `y` of a gradient from `top` (at `first`) to `bottom` (at `last`), each
     *  channel start + (end - start) * (y - first) / (last - first) in integers. */
    static COLORREF GradientRow(COLORREF top, COLORREF bottom, int y, int first, int last);
};

class CWqdTabControl : public CXTPTabControl {
public:
    CWqdTabControl();
};

class CWqdReportControl : public CXTPReportControl {
public:
    CWqdReportControl();
};
