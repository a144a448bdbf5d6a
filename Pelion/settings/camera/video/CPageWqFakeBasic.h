#pragma once

// The first tab of the maker's simulated camera ("WQD:fake"), which plays up to three recording
// files as the channel's video: the live picture and channel state, the channel name, recording
// schedule, pre- and post-recording, and the three video sources, each a file with its start and
// end time (shown in local time, stored as UTC seconds). Choosing a recording file the
// recording-file library can read takes its first and last time stamps. A save writes the whole
// simulated camera, which the recorder takes in one request.

#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/RecordingBlock.h"

#include <array>
#include <memory>

class CDateTimeCtrl;
class CXTBrowseEdit;

class CPageWqFakeBasic : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kSources[3] = {1588, 1589, 1590};
    static constexpr int kStarts[3] = {1363, 1365, 1367};
    static constexpr int kEnds[3] = {1362, 1364, 1366};
    static constexpr int kStartLabels[3] = {266, 268, 270};

    explicit CPageWqFakeBasic(wq::TarselBackground* controller = nullptr);
    ~CPageWqFakeBasic() override;

    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;
    void RefreshSchedule() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    /** A picker's time as UTC seconds (empty when it shows none). */
    CString PickerSeconds(int picker) const;

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool OnValidatePage() override;

private:
    void OnVideoSourceChange(int source);
    void ShowPickerSeconds(int picker, const CString& seconds);

    pelion::settings::RecordingBlock m_block;
    std::array<std::unique_ptr<CXTBrowseEdit>, 3> m_sources;
    bool m_filling = false;
};
