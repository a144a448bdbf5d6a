/*
 * Fills a combo box with the theme files and hands the index of the picked one to the main frame.
 */
#include "Fenwick/CControlComboThemes.h"

#include "Fenwick/CMainFrame.h"
#include "Fenwick/FenwickIds.h"

const char16_t* const CControlComboThemes::kThemes[4] = {
    u"ProLCD WinFlag.msstyles", u"Gorilla.msstyles", u"zune.msstyles", u"Vista.cjstyles"};

CControlComboThemes::CControlComboThemes(CMainFrame* frame)
    : CXTPControlComboBox(fenwick::ID_THEME_COMBO), m_frame(frame)
{
    SetWidth(200);
    SetDropDownWidth(300);
    SetDropDownListStyle(TRUE);
    for (const char16_t* theme : kThemes)
        AddString(theme);
    // Index 3 is Vista.cjstyles, selectable once the strings are added.
    SetCurSel(3); // the theme the frame starts with
}

void CControlComboThemes::OnSelChanged()
{
    CXTPControlComboBox::OnSelChanged();
    if (m_frame)
        m_frame->LoadTheme(GetCurSel());
}
