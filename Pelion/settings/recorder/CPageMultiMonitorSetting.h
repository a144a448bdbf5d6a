#pragma once

// What each monitor of the workstation shows: the program itself, the player, the alarm mode, the
// alarm pop-up or nothing, one grid category per monitor with its layout and size. Exactly one
// monitor shows the program. The page edits the monitor map of the program settings record.

#include "Pelion/settings/kit/CBasicPage.h"

#include <functional>
#include <memory>
#include <vector>

class CWqdPropertyGrid;

namespace wq {
struct ConfigPelion;
} // namespace wq

class CPageMultiMonitorSetting : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    /** The sizes of the system's monitors, in its order (the desktop's unless a test gives them). */
    using MonitorSizes = std::function<std::vector<CSize>()>;

    explicit CPageMultiMonitorSetting(wq::TarselBackground* controller = nullptr, MonitorSizes monitors = {});
    ~CPageMultiMonitorSetting() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override;
    void EnableControls(BOOL editable) override;

    /** One category per monitor from the settings (null: leaves the grid); clears the flag. */
    void LoadSettings(wq::ConfigPelion* settings);
    /** The monitor map becomes one entry per monitor. */
    void SaveSettings(wq::ConfigPelion* settings);

    /** The layout shown for each monitor (0: none shown), in order. */
    std::vector<int> Layouts() const;
    /** Chooses a monitor's layout as the grid does when the user picks one. */
    void ChooseLayout(int monitor, int layout);
    CWqdPropertyGrid& Grid() const { return *m_grid; }

protected:
    afx_msg LRESULT OnGridNotify(WPARAM code, LPARAM item);
    afx_msg LRESULT OnMonitorConfigChanged(WPARAM, LPARAM);
    afx_msg void OnDestroy();

private:
    MonitorSizes m_monitors;
    std::unique_ptr<CWqdPropertyGrid> m_grid;
    bool m_registered = false;
};
