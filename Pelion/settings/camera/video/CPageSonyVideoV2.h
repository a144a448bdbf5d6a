#pragma once

// The video page of Sony cameras: one codec or a pair streamed at once ("jpeg", "mpeg4", "h264",
// "jpeg-mpeg4", "jpeg-h264", "mpeg4-h264"), the recorded one of a pair, and the JPEG, MPEG-4 and
// H.264 streams. Which sizes and frame rates a stream may take follows the camera model's profile
// and, for a pair, the size (on fifth-generation cameras also the frame rate) of the other stream;
// the page derives the dependent lists again whenever a size or frame rate changes. A codec
// change is asked and sent at once; choosing H.264 switches the object-detection windows off.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <map>

namespace wq {
struct CEleChannelSony_video_setting;
} // namespace wq

class CPageSonyVideoV2 : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSonyVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageSonyVideoV2() override;

    void LoadProfile() override;
    int Generation() const { return m_generation; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    VideoSectionAccess VideoSection() const override;
    void ProposeRecordingCodec() override;
    void BeforeCodecQuestion() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    using Tag = std::shared_ptr<wq::CCameraProfileTag>;
    /** A pair of streams and what its profile tag says. */
    struct Pair {
        const WCHAR* codec;   //< "jpeg-mpeg4"
        const WCHAR* tagName; //< "wq:jpeg-mpeg4_setting"
        const WCHAR* first;   //< "jpeg"
        const WCHAR* second;  //< "mpeg4"
        const WCHAR* subTag;  //< the stream sub-tag of its children ("wq:mpeg4_setting")
        int keySizes;         //< the size list its children are keyed by
        int dependentSizes;   //< the size list a child refills
        int dependentRates;   //< the frame-rate list a child limits
        Tag tag;
        std::map<int, std::vector<CString>> table; //< child index: the sub-tag's "fps" entries
    };

    void LimitRates(int list, int maximum);
    void ParallelLimitInto(const Tag& tag, const WCHAR* attribute, int sizes, int rates);
    /** The child step of a pair with children: the dependent sizes and their rates. */
    void ChildStep(const Pair& pair, const CString& chosenSize);
    void ApplyVideoFormat();
    void OnResolutionChange(int sizes);
    void OnFrameRateChange(int rates);
    void ShowWarningFor(const CString& format);
    Pair* PairOf(const CString& format);
    int Selected(int list) const;
    void KeepStored(const wq::CEleChannelSony_video_setting& video);

    Tag m_mjpeg, m_mpeg4, m_h264;
    Pair m_pairs[3];
    std::vector<CString> m_jpegRates;
    int m_generation = 4;
    CString m_stored[3]; //< the stored size of the JPEG, MPEG-4 and H.264 streams
    CString m_storedFps[3];
    CString m_storedH264Width;
};
