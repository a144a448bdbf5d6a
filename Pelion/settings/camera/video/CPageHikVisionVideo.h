#pragma once

// The video page of HikVision cameras without sub-channels: the recording block and the camera's
// one stream (its codec and GOP structure shown, quality, resolution, I-frame interval, frame
// rate, bit-rate type and bandwidth edited). The bandwidth is one of the camera's values or the
// user's own ("User Define", typed into the box beside the list, shown only then). Choices come
// from the camera model's profile for the channel's codec.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "Pelion/settings/camera/video/VideoPageRulesC.h"

#include <optional>
#include <utility>

namespace wq {
class CEleChannelHikVision;
struct CEleChannelHikVisionMpeg4Settings;
} // namespace wq

/** The stream controls of a HikVision video page, bound to one page (shared by both pages). */
class HikVisionStreamControls {
public:
    HikVisionStreamControls(CCameraVideoPage& page, const pelion::settings::res::HikVisionStreamIds& ids)
        : m_page(page), m_ids(ids)
    {
    }
    void Empty();
    /** The profile's choices; `ticks`: the slider's tick spacing. `resolutionKey`: the profile
     *  attribute of the resolutions ("resolution", the sub-stream "sub_resolution"). */
    void Fill(const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* resolutionKey, int ticks);
    /** The stream's values (each added to its list when missing); "User Define" ends the
     *  bandwidth list. `enabled`: whether the stream may be edited now. */
    void Show(const wq::CEleChannelHikVisionMpeg4Settings& stream, const CString& userDefine, bool enabled);
    pelion::settings::video::HikVisionStreamShown Shown(const CString& userDefine) const;
    /** The bandwidth list changed: the custom box follows it. */
    void OnBandwidth(const CString& userDefine, bool enabled);
    /** The slider moved: its value box follows. */
    void OnSlider();
    void Enable(bool enabled, const CString& userDefine);
    bool Owns(int id) const;
    const pelion::settings::res::HikVisionStreamIds& Ids() const { return m_ids; }

private:
    bool UserDefineShown(const CString& userDefine) const;
    CCameraVideoPage& m_page;
    pelion::settings::res::HikVisionStreamIds m_ids;
};

class CPageHikVisionVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHikVisionVideo(wq::TarselBackground* controller = nullptr);
    ~CPageHikVisionVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;

    const CString& UserDefineText() const { return m_userDefine; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override {}

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    HikVisionStreamControls m_stream;
    CString m_userDefine;
};
