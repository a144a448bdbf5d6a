#pragma once

// The base of every task dialog of the program: it plays no sound, always shows the
// application's title, and writes in the profile's font (the main instruction at 12 points).

#include "platform/toolkit/taskdialog/CXTPTaskDialog.h"

class CNoBeepTaskDialog : public CXTPTaskDialog {
public:
    explicit CNoBeepTaskDialog(CWnd* parent = nullptr) : CXTPTaskDialog(parent) {}

    int OnCreate(LPCREATESTRUCT cs) override;

protected:
    /** The body font from the profile's face at normal weight, not italic; the large font the
     *  same at 12 points. */
    void CreateFonts();
};
