#pragma once

// The video page of Toshiba cameras, which stream M-JPEG only: the size, the compression and the
// frame rate of that stream, every choice built into the page (the model's profile is not read).
// The largest size allows only the slower frame rates: choosing it brings the frame rate down to
// what it allows, and choosing a fast frame rate at that size takes the next smaller size. The
// codecs are shown as the camera holds them; a camera that holds another than "jpeg" is asked
// before it is changed, and the change is sent at once with the camera's codec request.

#include "Pelion/settings/camera/video/CCheckedCodecVideoPage.h"

class CPageToshibaVideo : public CCheckedCodecVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageToshibaVideo(wq::TarselBackground* controller = nullptr);
    ~CPageToshibaVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    bool WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording) override;
    GUID SendCodecRequest(wq::CEleChannel& channel) override;

private:
    /** The frame rates the size shown allows, showing `rate` (added when the list lacks it). */
    void FillFrameRates(const CString& rate);
};
