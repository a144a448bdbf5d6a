#pragma once

// The video layout of an alarm pop-up: a pattern window of the live kind with its layout tool
// bar, and the recorder's camera and map trees from which channels and maps are dragged into the
// viewers. The result is the pop-up pattern as element text; an empty pattern cannot be
// confirmed, and Cancel leaves the caller's layout as it was.
//
//     CDlgAlarmPopupConfig dialog(unit, parent);
//     dialog.SetLayout(stored);
//     if (dialog.DoModal() == IDOK) stored = dialog.Layout();
//
// User-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>

class CPatternCtrlWnd;
class CPatternWnd;
class CTipTreeCtrl;
class CWqdTabControl;

namespace wq {
class CVantorUnit;
class TarselBackground;
} // namespace wq

class CDlgAlarmPopupConfig : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    /** The tool bar's height over the pattern, and how far it reaches left of the pattern frame. */
    static constexpr int kToolBarHeight = 78;
    static constexpr int kToolBarOverhang = 100;

    /** The controller is the program's unless a test gives its own. */
    CDlgAlarmPopupConfig(wq::CVantorUnit* unit, CWnd* parent = nullptr, wq::TarselBackground* controller = nullptr);
    ~CDlgAlarmPopupConfig() override;

    /** The starting layout (empty: none): a bare pop-up element or a whole message body. */
    void SetLayout(const CString& layout) { m_layout = layout; }
    /** After OK: the pop-up pattern's element text. */
    const CString& Layout() const { return m_layout; }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CPatternWnd& Pattern() { return *m_pattern; }
    CTipTreeCtrl& CameraTree() { return *m_cameraTree; }
    CTipTreeCtrl& MapTree() { return *m_mapTree; }

protected:
    afx_msg void OnDestroy();

private:
    wq::CVantorUnit* m_unit;
    wq::TarselBackground* m_controller;
    CString m_layout;
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::unique_ptr<CTipTreeCtrl> m_cameraTree;
    std::unique_ptr<CTipTreeCtrl> m_mapTree;
    // The pattern window outlives its tool bar, whose destructor still lets go of it.
    std::unique_ptr<CPatternWnd> m_pattern;
    std::unique_ptr<CPatternCtrlWnd> m_toolBar;
};
