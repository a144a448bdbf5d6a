#pragma once

// The workstation's display options: how video fills its window, recorder addresses in names, the
// spooler's snapshot and clip formats, the tour dwell and auto-resume times with their presets,
// translucent windows, tooltips, the PTZ mode, the alarm sound and the language. The page edits
// the program settings record; the catalogue's workstation store saves it. A few options live in
// the controller itself (keyboard camera ids, the pattern-speed dialog, alarm notification).

#include "Pelion/settings/kit/CBasicPage.h"

#include <memory>

namespace wq {
struct ConfigPelion;
} // namespace wq

class CPageVantorDisplaySetting : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageVantorDisplaySetting(wq::TarselBackground* controller = nullptr);
    ~CPageVantorDisplaySetting() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override;
    void EnableControls(BOOL editable) override;

    /** Shows the settings (null: leaves the page) and clears the modified flags. */
    void LoadSettings(wq::ConfigPelion* settings);
    /** Writes the page into the settings; asks first when another language was chosen. */
    void SaveSettings(wq::ConfigPelion* settings);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnCustomConfigChanged(WPARAM, LPARAM);
    afx_msg void OnDestroy();

private:
    struct Impl;
    void ShowPreset(int combo, int edit, const std::vector<CString>& values, const CString& value);
    void OnPresetChosen(int combo, int edit, const std::vector<CString>& values);
    void UpdateSoundControls();
    int CurrentLanguage() const;

    wq::ConfigPelion* m_settings = nullptr;
    bool m_languageChanged = false;
    bool m_registered = false;
    std::unique_ptr<Impl> m_impl;
};
