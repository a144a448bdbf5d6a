#pragma once

// The video page of Vivotek cameras: the codec pair, whether the camera favours image quality or
// frame rate, and per codec the frame size, maximum frame rate, intra-frame period, rate control
// (constant bit rate or fixed quality, each from a list or a free number within the profile's
// range under "customize") and streaming protocol. The frame size limits the frame rates, the
// frame rate chooses the intra periods, and the quality-first and frame-rate-first choices cap the
// frame rate or the frame size as the profile says. A codec change is asked and sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesV.h"

class CPageVivotekVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageVivotekVideo(wq::TarselBackground* controller = nullptr);
    ~CPageVivotekVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;

    /** One custom value: its list, the codec word the stored codecs must hold, its edit, spin and
     *  range. */
    struct CustomValue {
        int list, edit, spin;
        const WCHAR* codec;
        pelion::settings::video::VivotekRange range;
    };
    const CustomValue* Custom(int id) const;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    /** One stream: 0 JPEG, 1 MPEG-4, 2 H.264. */
    struct StreamLists {
        std::vector<CString> sizes, maxima, ranges, groups;
    };
    void FillFrameRates(int stream);
    void OnFrameSizeChange(int stream);
    void OnFrameRateChange(int stream);
    void OnCustomListChange(int list);
    void OnRateControl(int radio);
    void OnQualityFirst();
    void OnFrameRateFirst();
    void RefillSizes(bool cut);
    void SelectFirstOfAll();
    bool Editable() const { return IsEditable() != FALSE; }

    StreamLists m_streams[3];
    CustomValue m_custom[5];
    CString m_rateCap; //< the quality-first frame-rate cap
    CString m_sizeCap; //< the frame-rate-first frame-size cap
    bool m_capped = false;
};
