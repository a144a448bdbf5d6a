#pragma once

// The recording pages of the maker's virtual ("WQD:virtual") and generic ("WQD:generic")
// devices, twins that differ in the channel class they take and their template: besides the
// recording block, the order of preference of the source's codecs (moved up and down in an edit
// list; an edit of an item's text puts the stored order back), which packets the recorder takes
// over from the source (alarm, audio, event, sub-frame), and a read-only grid of what the source
// recorder reports about its channel.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <memory>

class CWqdPropertyGrid;
class CXTEditListBox;

namespace wq {
class CEleChannelWqRemote;
} // namespace wq

class CPageWQDVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    ~CPageWQDVideo() override;

    BOOL OnInitDialog() override;

    /** The codecs in the list's order. */
    std::vector<CString> Codecs() const;
    CXTEditListBox& CodecList() const { return *m_codecs; }
    CWqdPropertyGrid& Grid() const { return *m_grid; }

protected:
    CPageWQDVideo(UINT templateId, wq::TarselBackground* controller);
    /** The device of the page's own class; null for another channel. */
    virtual wq::CEleChannelWqRemote* DeviceOf(wq::CEleChannel& channel) const = 0;

    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override {}

private:
    void FillCodecs(const wq::CEleChannelWqRemote& device);
    void FillGrid(const wq::CEleChannelWqRemote& device);

    std::unique_ptr<CXTEditListBox> m_codecs;
    std::unique_ptr<CWqdPropertyGrid> m_grid;
};

class CPageWQDVVideo : public CPageWQDVideo {
public:
    explicit CPageWQDVVideo(wq::TarselBackground* controller = nullptr);

protected:
    wq::CEleChannelWqRemote* DeviceOf(wq::CEleChannel& channel) const override;
};

class CPageWQDGVideo : public CPageWQDVideo {
public:
    explicit CPageWQDGVideo(wq::TarselBackground* controller = nullptr);

protected:
    wq::CEleChannelWqRemote* DeviceOf(wq::CEleChannel& channel) const override;
};
