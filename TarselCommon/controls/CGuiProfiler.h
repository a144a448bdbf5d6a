#pragma once

// The process-wide profile of the user interface: the font face every window uses, whether
// translucent windows and tool tips are allowed, and the viewer limits of the installed edition.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Wnd.h"

#include <cstdint>

namespace wq {

struct CMsgVmsVmsProfile;
struct CMsgProductProfile;

class TARSELCOMMONGUI_API CGuiProfiler {
public:
    static CGuiProfiler* GetInstance();

    /** Loads the profile from the open settings store: the switches and the font from vms.db
     *  (kept when there is no row), the viewer limits of the installed edition from the product
     *  profile. False when the edition or its limits are missing; what earlier steps read stays.
     *  Throws CallingSequenceException when the store is not open. */
    bool init();

    CString GetFontName() const { return m_fontName; }
    /** All zero except the height (-12) and the face name (cut to 31 characters). */
    void GetLogFont(LOGFONTW& lf);
    /** Gives `wnd` and all its descendants a new font made from GetLogFont, kept in `font` (the
     *  font it held before is deleted). False for a missing window or a font that cannot be made. */
    bool applyFont(CWnd* const wnd, CFont& font);

    bool isSupportAlphaBlending() const { return m_supportAlphaBlending; }
    bool isSupportTooltips() const { return m_supportTooltips; }
    unsigned int getAlarmModeViewerNumber() const { return m_alarmModeViewerNumber; }
    unsigned int getDisplayModeViewerNumber() const { return m_displayModeViewerNumber; }
    unsigned int getLumoViewViewerNumber() const { return m_lumoViewViewerNumber; }
    unsigned int getAlarmPopupCreatorViewerNumber() const { return getMinimumViewerNumber(); }
    /** "STANDARD-1" below 4 viewers, "STANDARD-2" below 6, else "MEGAPIXEL-2", by the smallest
     *  of the three limits. */
    CString getDefaultPatternLayout() const;

    /** Takes the switches and the font from a vms.db profile row. */
    void applyVmsProfile(const CMsgVmsVmsProfile& row);
    /** Takes the three viewer limits. */
    void applyProductProfile(const CMsgProductProfile& limits);

    CGuiProfiler(const CGuiProfiler&) = delete;
    CGuiProfiler& operator=(const CGuiProfiler&) = delete;

protected:
    void setFontName(const WCHAR* name) { m_fontName = name ? name : u""; }
    void setSupportAlphaBlending(bool on) { m_supportAlphaBlending = on; }
    void setSupportTooltip(bool on) { m_supportTooltips = on; }
    void setAlarmModeViewerNumber(unsigned int n) { m_alarmModeViewerNumber = n; }
    void setDisplayModeViewerNumber(unsigned int n) { m_displayModeViewerNumber = n; }
    void setLumoViewViewerNumber(unsigned int n) { m_lumoViewViewerNumber = n; }

private:
    CGuiProfiler() = default;
    unsigned int getMinimumViewerNumber() const;

    bool m_supportAlphaBlending = true;
    bool m_supportTooltips = true;
    uint32_t m_alarmModeViewerNumber = 16;
    uint32_t m_displayModeViewerNumber = 64;
    uint32_t m_lumoViewViewerNumber = 16;
    CString m_fontName{u"Arial Unicode MS"};
};

} // namespace wq
