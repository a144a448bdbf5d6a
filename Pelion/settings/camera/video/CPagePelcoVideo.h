#pragma once

// The video page of Pelco cameras (all models but the IP110): the video format (one or two codecs
// streamed at once) with the codec that is recorded, and per codec group (JPEG, MPEG-4, H.264) the
// image size, frame rate and bit rate, with the GOV length and Qos of MPEG-4 and H.264 and the
// rate control, GOP structure and profile of H.264. The cameras do not report their choices: they
// come from the model's built-in table, and a size narrows the frame rates, a frame rate the bit
// rates, a bit rate the GOV range. A codec change is asked and sent at once.

#include "Pelion/settings/camera/video/CCheckedCodecVideoPage.h"
#include "Pelion/settings/camera/video/PelcoCapabilities.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"

class CScrollBar;

class CPagePelcoVideo : public CCheckedCodecVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPagePelcoVideo(wq::TarselBackground* controller = nullptr);
    ~CPagePelcoVideo() override;

    /** Empties every choice list (the page's own loading fills them from its table). */
    void LoadProfile() override;
    const pelion::settings::video::PelcoCapabilityTable& CapabilityTable() const { return m_capabilityTable; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    bool WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording) override;
    GUID SendCodecRequest(wq::CEleChannel& channel) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    struct Group {
        const WCHAR* codec;
        int box, size, fps, bitrate, gov, govValue, qos; //< 0: the JPEG group has none
    };
    const Group* GroupOf(const CString& codec) const;
    pelion::settings::video::PelcoGroupShown Read(const Group& group) const;
    void Show(const Group& group, const pelion::settings::video::PelcoGroupShown& shown);
    void FillStreamChoices(const wq::CEleChannel& channel);
    /** The groups the loaded format uses switched on, the others off, and the model's locks. */
    void ApplyFormatGroups();
    /** A list of the group changed: its own choices and its partner's narrowed again. */
    void OnGroupListChange(const Group& group, int list);
    bool Editable(int control) const;

    Group m_jpeg;
    Group m_mpeg4;
    Group m_h264;
    pelion::settings::video::PelcoCapabilityTable m_capabilityTable;
    pelion::settings::video::PelcoTableKind m_kind = pelion::settings::video::PelcoTableKind::Default;
    CString m_model;
};
