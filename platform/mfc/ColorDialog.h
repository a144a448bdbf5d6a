#pragma once

// The colour chooser (the common colour dialog): modal over its owner, with the colour it was
// given chosen at first (CC_RGBINIT); the chosen colour after OK.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

class CWnd;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors; //< 16 colours the user may keep, read and written back
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    const WCHAR* lpTemplateName;
};

/** TRUE and the chosen colour in rgbResult on OK; FALSE when the user cancelled. */
WQ_MFC_API BOOL ChooseColorW(CHOOSECOLORW* choose);

class WQ_MFC_API CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    /** IDOK with the chosen colour, IDCANCEL otherwise. */
    INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

private:
    COLORREF m_custom[16] = {};
};
