#pragma once

// The storage tab of a camera: the volume the recorder records the channel to. A channel without
// sub-streams shows its volume in an embedded volume page with a Remove Storage button, or, when
// it has none, an Assign Storage button that opens the volume picker. A channel with sub-streams
// shows one nested storage page per stream in tabs (Main, Sub-1, Sub-2). The page only records
// the choice in the channel elements; the catalogue stores it (StoreVolumeChoice) when the
// operator saves and asks the kernel to attach and detach. After each change the catalogue
// refreshes the record-schedule controls of its pages, which follow the choice at once.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/pages/CPageVolume.h"

#include <array>
#include <memory>

class CSettingPageCatalog;
class CWqdTabControl;

namespace wq {
class CEleChannel;
class CEleVolume;
} // namespace wq

class CPageChannelStorage : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageChannelStorage(wq::TarselBackground* controller = nullptr);
    ~CPageChannelStorage() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    /** Shows a channel and its sub-channels (null when it has none); clears the modified flag.
     *  The channels are the catalogue's clones and outlive the page's use of them. */
    void SetChannel(CSettingPageCatalog* catalogue, wq::CEleChannel* channel, wq::CEleChannel* sub1,
                    wq::CEleChannel* sub2);
    /** Writes the chosen volume (or none) into each given channel (on tabs, each stream's). */
    void StoreVolumeChoice(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);
    void EnableControls(BOOL editable) override;
    bool IsModified() override;
    void ClearModified() override;
    bool Validate() override { return true; }

    bool HasTabs() const { return m_hasTabs; }
    CWqdTabControl* Tabs() const { return m_tabs.get(); }
    CPageChannelStorage* NestedPage(int index) const
    {
        return index >= 0 && index < 3 ? m_nested[size_t(index)].get() : nullptr;
    }
    CPageVolume& VolumeView() { return m_volumeView; }
    const CString& ChosenVolumeId() const { return m_chosenVolumeId; }

    afx_msg void OnAssignStorage();
    afx_msg void OnRemoveStorage();

protected:
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    void ChooseVolume(const CString& id);
    void UpdateView();
    void RefreshSchedules();
    void StoreInto(wq::CEleChannel* channel) const;
    bool HasVolumes() const;

    CSettingPageCatalog* m_catalogue = nullptr;
    bool m_hasTabs = false;
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::array<std::shared_ptr<CPageChannelStorage>, 3> m_nested;
    CPageVolume m_volumeView;
    wq::CEleChannel* m_channel = nullptr;
    std::unique_ptr<wq::CEleVolume> m_volume;
    bool m_enabled = false;
    CString m_chosenVolumeId;
};
