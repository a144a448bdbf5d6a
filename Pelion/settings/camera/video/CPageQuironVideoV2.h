#pragma once

// The video page of first-generation Quiron cameras: the video format ("jpeg", "mpeg4" or both),
// the recording format, the JPEG stream (monitor size, compression ratio, monitor frame rate) and
// the MPEG-4 stream (image size, bit rate). The choices are the page's own lists, narrowed by the
// camera model. The catalogue's save writes the stream values only; a confirmed codec change
// sends the streams, then the Quiron codec-change request.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CPageQuironVideoV2 : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageQuironVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageQuironVideoV2() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    pelion::settings::video::QuironModelLists m_lists;
};
