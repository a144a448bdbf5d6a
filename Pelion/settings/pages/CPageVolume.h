#pragma once

// Shows one storage volume of a recorder: its name, its disks with size and status, the channels
// recorded on it with their recorded span and size, a summary line and a coloured usage bar
// with its legend. It edits nothing. While visible it asks the recorder for fresh usage figures
// every minute and shows the volume again whenever the kernel reports it changed. It stands
// alone for a volume of the storage tree and inside the channel storage page for a channel's
// volume, where a channel just assigned is listed before the recorder lists it.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/pages/VolumeRules.h"
#include "platform/mfc/ListCtrl.h"

#include <memory>

namespace wq {
class CEleVolume;
} // namespace wq

class CPageVolume : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kUsageTimer = 1;
    static constexpr UINT kUsagePeriodMs = 60000;

    explicit CPageVolume(wq::TarselBackground* controller = nullptr);
    ~CPageVolume() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    /** Shows a copy of the volume (null: none). */
    void ShowVolume(const wq::CEleVolume* volume);
    void SetPendingChannel(const CString& channelId) { m_pendingChannel = channelId; }
    void ClearPendingChannel() { m_pendingChannel.Empty(); }
    /** The name field only: the page edits nothing. */
    void EnableControls(BOOL editable) override;
    bool Validate() override { return true; }

    const std::vector<pelion::settings::volumes::UsageSegment>& Segments() const { return m_segments; }
    CListCtrl& Disks() { return m_disks; }
    CListCtrl& Channels() { return m_channels; }
    const wq::CEleVolume* Volume() const { return m_volume.get(); }
    /** Asks the volume's recorder for the usage of its volumes (the timer's work). */
    void RequestUsage();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnPaint();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);

private:
    std::vector<pelion::settings::volumes::UsageSegment> m_segments;
    CListCtrl m_disks;
    CListCtrl m_channels;
    CString m_volumeId;
    CString m_pendingChannel;
    std::unique_ptr<wq::CEleVolume> m_volume;
    bool m_registered = false;
};
