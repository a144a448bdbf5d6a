#pragma once

// The video page of Bosch cameras: the video and recording codecs, the JPEG stream (size, quality,
// frame rate) and the MPEG-4 stream (resolution, target and maximum data rate, encoding interval,
// I-frame distance, I- and P-frame quality, automatic or manual). The lists are the page's own;
// the MPEG-4 resolutions follow the camera's video system. An edit that holds a value out of its
// range is replaced when it loses the focus, and a save refuses one the user changed and can still
// edit. A codec change is asked and sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesB.h"

class CPageBoschVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageBoschVideo(wq::TarselBackground* controller = nullptr);
    ~CPageBoschVideo() override;

    BOOL OnInitDialog() override;

    /** The size (e.g. "704x576") of the selected item of a size list; empty without a selection. */
    CString SelectedSize(int list) const;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    void FillSizes(int list, const std::vector<pelion::settings::video::BoschSizeItem>& items);
    /** Selects the item of the size; a size the list lacks is added and shown as stored. */
    void SelectSize(int list, const CString& width, const CString& height);
    /** The frame rate of the encoding interval; `mend`: an interval out of range becomes "1" (on
     *  the user's edit; a load shows the stored interval as stored). */
    void ShowInterval(bool mend);
    void ApplyFrameQualityMode(int modeList, int edit, int spin, bool fromUser);
    void CheckEdit(int id);
    bool ControlEditable(int id) const;

    CString m_videoSystem;
    /** The sizes of the two size lists, by item (added stored sizes at the end). */
    std::vector<CString> m_jpegSizes;
    std::vector<CString> m_mpeg4Sizes;
    /** The texts of the checked edits as loaded, in the order of their rules. */
    std::vector<CString> m_loadedEdits;
};
