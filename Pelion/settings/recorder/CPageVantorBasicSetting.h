#pragma once

// A recorder's basic settings: its name, network interfaces and ports (shown, not edited), the
// network quality, device-setting synchronisation, automatic alarm acknowledgement, recycling of
// recorded data, the schedules of its three remote power actions and the PTZ control log. The
// page edits the recorder element the catalogue hands it; the catalogue sends the system-basic,
// acknowledgement, recycling and remote-control updates after the page stored.

#include "Pelion/settings/kit/CBasicPage.h"

#include <memory>

namespace wq {
class CEleVantor;
} // namespace wq

class CPageVantorBasicSetting : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageVantorBasicSetting(wq::TarselBackground* controller = nullptr);
    ~CPageVantorBasicSetting() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override;
    void EnableControls(BOOL editable) override;

    /** Shows the recorder's settings and clears the modified flag; null leaves the page as it is. */
    void LoadFromRecorder(wq::CEleVantor* recorder);
    /** Writes the page into the recorder (nothing for null); asks first when recycling is on. */
    void SaveToRecorder(wq::CEleVantor* recorder);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Impl;
    void ShowInterface(int index);
    /** Widens the interface list's drop-down to its widest name. */
    void WidenInterfaceList();
    void UpdateDependents();
    void OnPowerScheduleChange(int which);
    void OnPowerScheduleEdit(int which);

    wq::CEleVantor* m_recorder = nullptr;
    std::unique_ptr<Impl> m_impl;
};
