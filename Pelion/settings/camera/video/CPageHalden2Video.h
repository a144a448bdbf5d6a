#pragma once

// The video page of second-generation Halden cameras: the recording block, interlacing and TV
// standard, the codec pair (asked; Yes writes the page with the new codecs and sends it at once),
// and the one stream: protocol, resolution, frame rate, rate control (VBR with a quality or CBR
// with a target bit rate), sequence mode, GOP size and peak bit rate. The peak bit rate's minimum
// follows the chosen target bit rate (1.2 times it); a GOP or peak out of range is mended when its
// edit is left and refused by a save.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "Pelion/settings/camera/video/VideoPageRulesC.h"

#include <vector>

class CPageHalden2Video : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHalden2Video(wq::TarselBackground* controller = nullptr);
    ~CPageHalden2Video() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    int PeakMinimum() const { return m_peakMinimum; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    VideoSectionAccess VideoSection() const override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    void EnableStreamControls(bool enable);
    void ApplyRateControl();
    void OnBitrateChanged();
    pelion::settings::video::Halden2VideoShown ShownVideo() const;

    std::vector<int> m_peakMinimums;
    int m_peakMinimum = pelion::settings::video::kHalden2PeakLowest;
};
