#pragma once

// A static control that heads a group of fields: its text in bold with a thin line beside it.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageMap.h"

class TARSELCOMMONGUI_API CGroupLine : public CStatic {
    DECLARE_MESSAGE_MAP()

public:
    enum eThemeControl { ThemeFollowSystem = 0, ThemeNever = 1, ThemeAlways = 2 };
    enum eDisabledThemeStyle { DisabledPlain = 0, DisabledThemed = 1 };

    static constexpr COLORREF kLineColour = RGB(100, 137, 170);
    static constexpr COLORREF kTextColour = RGB(32, 63, 110);
    static constexpr COLORREF kDisabledTextColour = RGB(100, 137, 170);

    CGroupLine() = default;
    /** The theme control given here takes effect (the group line draws without the visual
     *  theme until told otherwise only when it is asked to). */
    CGroupLine(eThemeControl themeControl, eDisabledThemeStyle disabledStyle)
        : m_themeControl(themeControl), m_disabledStyle(disabledStyle)
    {
    }
    void SetUseTheme(eThemeControl control) { m_themeControl = control; }
    void SetDisabledThemeStyle(eDisabledThemeStyle style) { m_disabledStyle = style; }

    void OnPaint();

protected:
    /** Whether the system draws with visual themes; this platform has none. */
    static BOOL IsThemed() { return FALSE; }
    static void DrawLine(CDC& dc, bool themed, int y, int x1, int x2);

private:
    eThemeControl m_themeControl = ThemeFollowSystem;
    int m_themeState = 1; //< 0 not yet known, 1 without themes, 2 with themes
    eDisabledThemeStyle m_disabledStyle = DisabledPlain;
};
