#pragma once

// The video page of Sanyo cameras: video system, aspect ratio, scan mode, the codecs, and an
// M-JPEG and an H.264 stream (resolution, frame rate, protocol, priority with picture quality or
// bit rate, and the H.264 GOP length). What each stream may be set to comes from the camera
// profile's tables for the video system and scan mode, and while both streams run, from the
// other stream's choice. A codec change is asked and the video section sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <memory>

namespace wq {
class CCameraProfileTag;
class CEleChannelSanyo;
} // namespace wq

class CPageSanyoVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSanyoVideo(wq::TarselBackground* controller = nullptr);
    ~CPageSanyoVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;

private:
    struct Stream;
    Stream& Other(const Stream& stream);
    wq::CEleChannelSanyo* Sanyo() const;
    CString Stored(const WCHAR* key) const;
    std::shared_ptr<wq::CCameraProfileTag> Tag(const Stream& stream) const;
    CString TagValue(const Stream& stream, const CString& key) const;

    void LoadScanModeLists(int row);
    void FillResolutionCombos();
    void FillFrameRatesForStream(Stream& stream);
    void FilterResolutionsByOtherStream(Stream& target);
    void FilterFrameRatesByOtherStream(Stream& target);
    void UpdateRange(Stream& stream, bool clamp);
    void ApplyPriority(const Stream& stream);
    void ApplyGroups();
    void ForceHttpForLargest();

    void OnAspectRatioChanged();
    void OnScanModeChanged();
    void OnResolutionChanged(Stream& stream);
    void OnFrameRateChanged(Stream& stream);
    void OnVideoFormatChanged();
    void OnRecordingFormatChanged();

    std::unique_ptr<Stream> m_mjpeg;
    std::unique_ptr<Stream> m_h264;
    std::vector<CString> m_ntscScanModes, m_palScanModes;
    bool m_scanModeLists = false; //< the profile has scan modes for both video systems
    bool m_tableMode = false;     //< the profile ties the two streams by its tables
    bool m_profileLoaded = false; //< the lists came from this camera's profile
};
