#pragma once

// The about box: the program's title and the product's version, with its texts in the user's
// language. Shown modally by the application's About command, made on the stack each time.

#include "platform/mfc/Dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr int kVersionTextId = 1001;

    explicit CAboutDlg(CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
};
