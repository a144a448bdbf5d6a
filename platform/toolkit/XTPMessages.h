#pragma once

// The messages and notification codes of the toolkit's controls, in one place. Message numbers
// that the program's windows map (ON_MESSAGE) are fixed values; notification codes travel in
// wParam (pop-ups, docking panes, property grids) or in NMHDR::code (report control).

#include "platform/mfc/MfcTypes.h"

// ---- messages sent to the owner of a control
constexpr UINT XTPWM_POPUPCONTROL_NOTIFY = 10061;   //< wParam a XTP_PCN_* code
constexpr UINT XTPWM_COMMANDBARS_CUSTOMCONTROL = 10334; //< the bars ask the frame for a custom control; 0 = none
constexpr UINT XTPWM_DOCKINGPANE_NOTIFY = 10925;    //< wParam a XTP_DPN_* code, lParam the pane
constexpr UINT XTPWM_PROPERTYGRID_NOTIFY = 10975;   //< wParam a XTP_PGN_* code, lParam the item

// ---- pop-up control (XTPWM_POPUPCONTROL_NOTIFY)
constexpr WPARAM XTP_PCN_ITEMCLICK = 1;     //< lParam the CXTPPopupItem clicked
constexpr WPARAM XTP_PCN_STATECHANGED = 2;  //< lParam the CXTPPopupControl
constexpr WPARAM XTP_PCN_POSCHANGED = 3;    //< lParam the CXTPPopupControl, moved by the user

// ---- docking panes (XTPWM_DOCKINGPANE_NOTIFY)
constexpr WPARAM XTP_DPN_SHOWWINDOW = 1;    //< a pane is shown; answer TRUE after attaching its window
constexpr WPARAM XTP_DPN_CLOSEPANE = 2;     //< a pane is about to close; answer TRUE to keep it
constexpr WPARAM XTP_DPN_ACTION = 3;        //< a pane was docked, floated or resized by the user

// ---- property grid (XTPWM_PROPERTYGRID_NOTIFY)
constexpr WPARAM XTP_PGN_SORTORDER_CHANGED = 1;
constexpr WPARAM XTP_PGN_SELECTION_CHANGED = 2;
constexpr WPARAM XTP_PGN_ITEMVALUE_CHANGED = 3;  //< an edit was committed (or a check toggled)
constexpr WPARAM XTP_PGN_EDIT_CHANGED = 4;       //< the in-place editor's text changed
constexpr WPARAM XTP_PGN_INPLACEBUTTONDOWN = 5;  //< lParam the CXTPPropertyGridInplaceButton
constexpr WPARAM XTP_PGN_ITEMEXPANDCHANGED = 7;
constexpr WPARAM XTP_PGN_DBLCLICK = 8;
constexpr WPARAM XTP_PGN_RCLICK = 9;

// ---- report control (WM_NOTIFY, NMHDR::code; the structure is XTP_NM_REPORTRECORDITEM)
constexpr UINT XTP_NM_REPORT_CHECKED = static_cast<UINT>(-50);          //< a check box was toggled
constexpr UINT XTP_NM_REPORT_SORTORDERCHANGED = static_cast<UINT>(-51); //< the user sorted by a column
constexpr UINT XTP_NM_REPORT_SELCHANGED = static_cast<UINT>(-52);       //< the selection changed
constexpr UINT XTP_NM_REPORT_FOCUS_CHANGING = static_cast<UINT>(-53);   //< XTP_NM_REPORTREQUESTEDIT::bCancel refuses
constexpr UINT XTP_NM_REPORT_VALUECHANGED = static_cast<UINT>(-54);     //< an edited item's value changed
constexpr UINT XTP_NM_REPORT_BEGINDRAG = static_cast<UINT>(-55);        //< rows are dragged out
constexpr UINT XTP_NM_REPORT_HEADER_RCLICK = static_cast<UINT>(-56);
