#pragma once

// The page that stands in for the pages of a recorder or camera that the signed-in account may
// not see: no controls, only "No Permission" in large red letters across its middle. It never
// reports a change and never blocks leaving or applying.

#include "Pelion/settings/kit/CBasicPage.h"

class CPageNoPermission : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageNoPermission(wq::TarselBackground* controller = nullptr);

    BOOL Create(UINT templateId, CWnd* parent) override;

protected:
    afx_msg void OnPaint();
};
