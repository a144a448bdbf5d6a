#pragma once

// The video pages of three streams side by side: the main stream held by the channel and two
// sub-streams by its sub-channel elements, each sub-stream with its own recording block and its
// on box. What those pages share lives here: the three elements loaded together (a channel that
// lacks a sub-channel shows that stream off), the sub-streams' recording blocks, their loading,
// whether a sub-stream is on, the page's bits on each element (common and video, a sub-channel's
// with its marker), the catalogue's save of the elements the page was loaded with, the switch of
// a sub-stream with its questions, and the sub-streams' previews. A vendor page adds its streams'
// own values, rules and sends, and says in its settings which controls and questions it has.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/RecordingBlock.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/EleXml.h"

#include <array>
#include <memory>

/** A vendor's sub-stream page: its recording blocks, its sub-streams' controls and questions. */
struct SubStreamPageSettings {
    /** The recording blocks' controls, main stream first (a sub-stream has no name of its own). */
    std::array<pelion::settings::RecordingControls, 3> blocks;
    /** The controls of sub-streams 1 and 2. */
    std::array<CCameraVideoPage::SubStreamIds, 2> subStreams;
    /** The placeholders of sub-streams 1 and 2's previews. */
    std::array<int, 2> previews;
    /** Per sub-stream, the keys of its questions: switch on, switch off, stop recording first. */
    std::array<std::array<const WCHAR*, 3>, 2> questions;
    /** Per sub-stream, the key of its questions' caption; null: the application title. */
    std::array<const WCHAR*, 2> captions{};
    /** No to stopping the recording still switches the sub-stream off, recording as it was. */
    bool offWhileRecording = false;
};

/** The recording block of a stream from the vendor's stream controls (`schedule`, `editSchedule`,
 *  `newSchedule`, `pre`, `post`); a sub-stream's has no id, name or enabling box. */
template <class StreamIds>
pelion::settings::RecordingControls SubStreamBlockControls(const StreamIds& ids, int stream)
{
    pelion::settings::RecordingControls controls;
    controls.schedule = ids.schedule;
    controls.editSchedule = ids.editSchedule;
    controls.newSchedule = ids.newSchedule;
    controls.pre = ids.pre;
    controls.post = ids.post;
    if (stream != 0) {
        controls.channelId = 0;
        controls.name = 0;
        controls.nameLabel = 0;
        controls.enableChannel = 0;
    }
    return controls;
}

/** The questions of the sub-stream pages of the later generation: switch on, switch off, stop
 *  recording first, for sub-streams 1 and 2. */
inline constexpr std::array<std::array<const WCHAR*, 3>, 2> kSubStreamQuestionKeys = {{
    {u"@#Would you like to enable sub channel 1?@@2-10-090625", u"@#Would you like to disable sub channel 1?@@2-10-090625",
     u"@#Would you like to stop recording sub channel 1 first?@@2-10-090625"},
    {u"@#Would you like to enable sub channel 2?@@2-10-090625", u"@#Would you like to disable sub channel 2?@@2-10-090625",
     u"@#Would you like to stop recording sub channel 2 first?@@2-10-090625"},
}};

/** A page's settings from its three streams' controls (`enable`, its group `group`, and the
 *  recording block's), its sub-streams' preview placeholders and its questions; captions and
 *  the answer to stopping the recording are the page's to add. */
template <class StreamIds>
SubStreamPageSettings SubStreamSettingsOf(const StreamIds (&streams)[3], int StreamIds::*group, std::array<int, 2> previews,
                                          const std::array<std::array<const WCHAR*, 3>, 2>& questions)
{
    SubStreamPageSettings settings;
    for (int i = 0; i < 3; ++i)
        settings.blocks[size_t(i)] = SubStreamBlockControls(streams[i], i);
    for (int i = 1; i < 3; ++i) {
        const StreamIds& ids = streams[i];
        settings.subStreams[size_t(i - 1)] = {ids.enable, ids.*group, ids.schedule, ids.pre, ids.post, ids.editSchedule,
                                              ids.newSchedule};
    }
    settings.previews = previews;
    settings.questions = questions;
    return settings;
}

/** `Element`: the vendor's channel class (its video record has "enabled"); `StreamExtra`: what
 *  the vendor keeps per stream beside the element, its bits and its block. */
template <class Element, class StreamExtra>
class CSubStreamVideoPage : public CCameraVideoPage {
public:
    /** Loads the channel and its two sub-channels (either may be null: that stream is shown off
     *  and cannot be switched on). */
    void LoadChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2)
    {
        if (dynamic_cast<Element*>(channel) == nullptr)
            return;
        m_streams[1].element = dynamic_cast<Element*>(sub1);
        m_streams[2].element = dynamic_cast<Element*>(sub2);
        LoadFromChannel(channel);
    }
    /** The catalogue's save of the elements the page was loaded with (any others: nothing): each
     *  gets its changed sections in its own mask. */
    void SaveChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2)
    {
        if (channel == nullptr || channel != m_streams[0].element || sub1 != m_streams[1].element ||
            sub2 != m_streams[2].element)
            return;
        SaveLoaded(*channel);
    }
    /** The element of a stream (0 main, 1 and 2 the sub-streams); null when the channel lacks it. */
    Element* StreamElement(int stream) const
    {
        return stream >= 0 && stream < 3 ? m_streams[size_t(stream)].element : nullptr;
    }

    BOOL OnInitDialog() override
    {
        CCameraVideoPage::OnInitDialog();
        for (size_t i = 1; i < 3; ++i)
            m_streams[i].block->Attach();
        return TRUE;
    }

protected:
    struct Stream : StreamExtra {
        Element* element = nullptr;
        uint32_t mask = 0; //< the page's bits on this element
        std::unique_ptr<pelion::settings::RecordingBlock> block; //< sub-streams; the main one is the base's
    };
    static constexpr uint32_t kStreamMasks[3] = {0x9, 0x209, 0x409};
    static constexpr uint32_t kCommonBit = 0x1;
    static constexpr uint32_t kVideoBit = 0x8;

    CSubStreamVideoPage(UINT templateId, wq::TarselBackground* controller, const WCHAR* codecQuestionKey,
                        const SubStreamPageSettings& settings, CameraPageLayout layout)
        : CCameraVideoPage(templateId, controller, kSubStreamSecondsKey, codecQuestionKey, settings.blocks[0], layout),
          m_settings(settings)
    {
        for (size_t i = 0; i < 3; ++i) {
            m_streams[i].mask = kStreamMasks[i];
            if (i != 0)
                m_streams[i].block =
                    std::make_unique<pelion::settings::RecordingBlock>(*this, kSubStreamSecondsKey, settings.blocks[i]);
        }
    }

    /** Each stream's codecs are those of its element's video record, sent with the streams. */
    VideoSectionAccess VideoSection() const override { return VideoSectionOf(&Element::video); }
    /** The three elements shown again. */
    void ReloadShown() override { Reload(); }
    /** The stream of that element shows its codec again (ShowStreamCodec); the main stream's
     *  codecs are also those the page compares the codec pair with. */
    void ShowCodecsPutBack(wq::CEleChannel& element, const CString& video, const CString& recording) override
    {
        for (int i = 0; i < 3; ++i) {
            const Element* stream = m_streams[size_t(i)].element;
            if (stream == nullptr || stream->GetGuid() != element.GetGuid())
                continue;
            if (i == 0) {
                m_loadedVideo = video;
                m_loadedRecording = recording;
            }
            ShowStreamCodec(i);
        }
    }
    /** The stream shows the video section its element holds again (put back whole after a
     *  refusal): its codec and every other value of that section the page shows, with what
     *  follows from them, so that none of them counts as an edit; the other streams and the
     *  recording blocks stay as shown. */
    virtual void ShowStreamCodec(int) {}
    /** The catalogue's save of the loaded elements; a page that must look at them first adds it. */
    virtual void SaveLoaded(wq::CEleChannel& channel) { SaveToChannel(&channel); }
    /** A sub-stream switched on or off and confirmed: every stream is sent at once and the page
     *  loaded again. */
    virtual void SendSubStreamSwitch() = 0;

    const CCameraVideoPage::SubStreamIds& SubIds(int stream) const { return m_settings.subStreams[size_t(stream - 1)]; }
    /** A sub-stream is on while its channel exists and its box is checked. */
    bool SubOn(int stream) const
    {
        return m_streams[size_t(stream)].element != nullptr && Checked(SubIds(stream).enable);
    }
    /** Shows a sub-stream from its element: on while its video is enabled. */
    void LoadSub(int stream)
    {
        Stream& sub = m_streams[size_t(stream)];
        LoadSubStream(stream, sub.element, sub.element != nullptr && sub.element->video.enabled.CompareNoCase(u"Y") == 0,
                      *sub.block, SubIds(stream));
    }
    void Reload() { LoadChannels(m_streams[0].element, m_streams[1].element, m_streams[2].element); }
    bool ModifiedAfterLoad(const wq::CEleChannel& channel) const override
    {
        return StreamsMarked(channel, kStreamMasks[0], {m_streams[1].element, m_streams[2].element});
    }
    /** Writes a sub-stream's common group after the channel's name (see WriteSubStreamCommon);
     *  true when it changed. */
    bool WriteSubCommon(int stream, const CString& channelName, bool exactName, bool renamed, bool immediate)
    {
        Stream& sub = m_streams[size_t(stream)];
        return WriteSubStreamCommon(*sub.element, channelName, stream, *sub.block, SubIds(stream), exactName, renamed,
                                    immediate);
    }
    /** The sub-stream's box was clicked: asked and switched (SwitchSubStream). */
    void OnEnableSub(int stream)
    {
        const size_t i = size_t(stream - 1);
        const std::array<const WCHAR*, 3>& keys = m_settings.questions[i];
        const SubStreamQuestions questions{
            keys[0], keys[1], keys[2],
            m_settings.captions[i] != nullptr ? wq::ele::Tr(m_settings.captions[i]) : wq::CAppTitle::GetTitle(),
            m_settings.offWhileRecording};
        Stream& sub = m_streams[size_t(stream)];
        SwitchSubStream(stream, sub.element, *sub.block, SubIds(stream), questions, [this] { SendSubStreamSwitch(); });
    }
    /** The sub-streams' previews follow the page's window, each running while its stream is on. */
    void ShowSubPreviews(bool show)
    {
        ShowSubStreamPreviews(show, m_settings.previews[0], m_settings.previews[1], [this](int i) { return SubOn(i); });
    }

    std::array<Stream, 3> m_streams;

private:
    static constexpr const WCHAR* kSubStreamSecondsKey = u"@#%s secs@@1-10-090219";
    const SubStreamPageSettings& m_settings;
};
