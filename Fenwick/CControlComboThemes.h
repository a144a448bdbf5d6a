#pragma once

// The combo box of the "THEME Bar": lists the theme files and has the main frame load the one
// picked.

#include "platform/toolkit/frame/CXTPCommandBars.h"

class CMainFrame;

class CControlComboThemes : public CXTPControlComboBox {
public:
    /** The theme files, in the order listed. */
    static const char16_t* const kThemes[4];

    explicit CControlComboThemes(CMainFrame* frame);
    void OnSelChanged() override;

private:
    CMainFrame* m_frame;
};
