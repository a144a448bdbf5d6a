#pragma once

// Resource and control identifiers of the inspection tool.

#include "platform/mfc/MfcTypes.h"

namespace fenwick {

constexpr UINT IDR_MAINFRAME = 128;      //< main title, menu and tool bar "Standard"
constexpr UINT IDR_FenwickTYPE = 129;    //< the document template, its menu
constexpr UINT IDR_TOOLBAR_THEME = 131;  //< the tool bar "THEME Bar"
constexpr UINT IDD_FENWICK_FORM = 101;
constexpr UINT IDD_DLG_FMF_VIEWER = 130;
constexpr UINT IDD_ABOUTBOX = 100;

constexpr UINT IDC_TREE_GOP = 1000;
constexpr UINT IDC_EDIT_ITEM = 1001;
constexpr UINT IDC_EDIT_SUMMARY = 1002;
constexpr UINT IDC_HEX_PAYLOAD = 1004;
constexpr UINT IDC_EDIT_STEP = 1005;
constexpr UINT IDC_BUTTON_NEXT = 1006;
constexpr UINT IDC_BUTTON_PREV = 1007;
constexpr UINT IDC_LIST_FMF = 1008;
constexpr UINT IDC_CHECK_QUICK_FIND = 1010;
constexpr UINT IDC_LIST_SECONDS = 1011;

constexpr UINT ID_THEME_COMBO = 32772;

} // namespace fenwick
