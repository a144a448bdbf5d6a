#pragma once

// What the camera video pages share beyond the camera page frame: the recording block (channel
// id and name, schedule with Edit... and New..., pre- and post-recording), the codec pair the
// page was loaded with, the codec-change question and its answer (Yes: the page is written into
// the channel, sent at once and loaded again; No: the loaded codecs are shown again), the
// enabling of the stream groups by the video format, and the list helpers the stream controls
// use. A vendor page adds its streams: what it loads, checks, writes and enables, and how a new
// video format proposes its recording codec.
//
// The section mask is common and video (0x9): the recording block decides the common bit, the
// page's streams the video bit.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/RecordingBlock.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/kit/AnsweredChannelSend.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace wq {
class CCameraProfileTag;
} // namespace wq

class CCameraVideoPage : public CCameraPage, public pelion::settings::AnsweredChannelSend {
    DECLARE_MESSAGE_MAP()

public:
    /** A sub-stream's controls: its on box, its group and its recording block's lists. */
    struct SubStreamIds {
        int enable, group, schedule, pre, post, editSchedule, newSchedule;
    };
    /** The questions of a sub-stream switched on or off, and their caption. */
    struct SubStreamQuestions {
        const WCHAR* enable;
        const WCHAR* disable;
        const WCHAR* stopRecording; //< before switching off a sub-stream that records
        CString caption;
        /** No to `stopRecording` still switches the sub-stream off, recording as it was; false:
         *  the box is put back and nothing is sent. */
        bool offWhileRecording = false;
    };
    /** The lists of the codec pair, on every video page. */
    static constexpr int kVideoFormatList = 1332;
    static constexpr int kRecordingFormatList = 1327;
    static constexpr uint32_t kVideoSection = 0x8;

    /** `secondsKey`: the page's "@#%s secs@@..." key; `codecQuestionKey`: its "Would you like to
     *  change [Video Codec] to %s, [Recording Codec] to %s ?" key. */
    CCameraVideoPage(UINT templateId, wq::TarselBackground* controller, const WCHAR* secondsKey,
                     const WCHAR* codecQuestionKey, pelion::settings::RecordingControls block = {},
                     CameraPageLayout layout = {.placeholder = 2058, .link = 1614, .status = 0});
    ~CCameraVideoPage() override;

    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;
    void RefreshSchedule() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    /** The catalogue's send of an element into which the page's last save wrote other codecs
     *  than it held before (a page whose streams carry their codecs without the question): sent
     *  as a codec change whose answer is awaited as an immediate one's, a refusal putting back
     *  the whole section. */
    bool SendAnswered(wq::CEleChannel& element, unsigned long mask, const Send& send) override;

    /** Whether a codec request of the page still waits for the recorder's answer. */
    bool AwaitsCodecAnswer() const { return !m_codecAnswers.empty(); }
    const CString& LoadedVideoCodec() const { return m_loadedVideo; }
    const CString& LoadedRecordingCodec() const { return m_loadedRecording; }
    pelion::settings::RecordingBlock& Block() { return m_block; }

    // ---- the stream controls, by identifier --------------------------------------------------
    /** The text a list shows (its selected item); empty without a selection. */
    CString Shown(int list) const;
    std::vector<CString> Items(int list) const;
    /** Empties the list and adds the items, without a selection. */
    void Fill(int list, const std::vector<CString>& items);
    /** Selects the item equal to the text (any case); false, and the selection unchanged, when
     *  there is none. */
    bool Select(int list, const CString& text);
    /** Selects the text, adding it first when the list lacks it (an empty text selects nothing):
     *  a stored value is shown as stored. */
    void SelectOrAdd(int list, const CString& text);
    /** Selects the text, or the first item when it is not offered. */
    void SelectOrFirst(int list, const CString& text);
    bool Checked(int button) const;
    void Check(int button, bool checked);
    void EnableControl(int id, bool enable);
    void EnableGroup(int groupBox, bool enable);
    void ShowControl(int id, bool show);

protected:
    // ---- what a vendor page adds --------------------------------------------------------------
    /** After the recording block: the profile's choices and the channel's stream values. */
    virtual void LoadStreams(wq::CEleChannel& channel) = 0;
    /** Writes the streams when one value differs from the channel's, which then holds what the
     *  page loaded (WriteAgainstLoaded); returns the video bit when it did. */
    virtual uint32_t SaveStreams(wq::CEleChannel& channel) = 0;
    /** After the name: the streams' own checks (reporting the first bad field). */
    virtual bool ValidateStreams() { return true; }
    virtual void EnableStreams(bool) {}
    /** A command of a stream control (a list or radio changed by the user); true when handled. */
    virtual bool OnStreamCommand(int, WORD) { return false; }
    /** The loaded codecs shown again, and the groups set by the video format. */
    virtual void ApplyCodecControls() = 0;
    /** A new video format was chosen: the recording list follows it before the question. */
    virtual void ProposeRecordingCodec();
    /** Before the question is shown (the lists a new format narrows). */
    virtual void BeforeCodecQuestion() {}
    /** Yes to the question: written, sent at once, loaded again. */
    virtual void SendCodecChange(wq::CEleChannel& channel);

    /** Sets the groups by the video format shown: the format list, the recording list and the
     *  three stream groups (0: the page has none). A format the table does not know changes
     *  nothing; a disabled page changes nothing. */
    void ApplyCodecGroups(int jpegGroup, int mpeg4Group, int h264Group);
    /** Writes a codec pair into the vendor's video record of the channel; false for a channel of
     *  another vendor. */
    using CodecWriter = std::function<bool(wq::CEleChannel&, const CString& video, const CString& recording)>;
    /** `write` has put the codecs shown into the channel and the camera's codec request left under
     *  `transaction` (GUID_NULL: nothing left). Called while the page still holds the codecs it
     *  was loaded with: a refusal, or no answer within the kernel's bound, writes those back with
     *  `write` (when there is one), shows them again and says why; when nothing left they are
     *  written back at once. */
    void AwaitCodecAnswer(wq::CEleChannel& channel, GUID transaction, CodecWriter write);
    /** The writer of a vendor whose video record (`record` of its channel class) keeps the
     *  codecs as video_codecs and record_codec. */
    template <class Channel, class Record>
    static CodecWriter CodecWriterOf(Record Channel::*record)
    {
        return [record](wq::CEleChannel& channel, const CString& video, const CString& recording) {
            auto* vendor = dynamic_cast<Channel*>(&channel);
            if (vendor == nullptr)
                return false;
            (vendor->*record).video_codecs = video;
            (vendor->*record).record_codec = recording;
            return true;
        };
    }
    /** Where a vendor's video section keeps its codecs: they are written and read there, and
     *  the section is copied whole from another channel of the vendor's class (each false, or
     *  empty, for a channel of another vendor). */
    struct VideoSectionAccess {
        CodecWriter writeCodecs;
        std::function<std::pair<CString, CString>(const wq::CEleChannel&)> codecs; //< video, recording
        std::function<bool(wq::CEleChannel& to, const wq::CEleChannel& from)> copy;
        explicit operator bool() const { return static_cast<bool>(writeCodecs); }
    };
    /** The access of a vendor whose video record (`record` of its channel class) keeps the codecs
     *  as video_codecs and record_codec. */
    template <class Channel, class Record>
    static VideoSectionAccess VideoSectionOf(Record Channel::*record)
    {
        VideoSectionAccess access;
        access.writeCodecs = CodecWriterOf(record);
        access.codecs = [record](const wq::CEleChannel& channel) {
            const auto* vendor = dynamic_cast<const Channel*>(&channel);
            return vendor != nullptr ? std::pair{(vendor->*record).video_codecs, (vendor->*record).record_codec}
                                     : std::pair<CString, CString>{};
        };
        access.copy = [record](wq::CEleChannel& to, const wq::CEleChannel& from) {
            auto* target = dynamic_cast<Channel*>(&to);
            const auto* source = dynamic_cast<const Channel*>(&from);
            if (target == nullptr || source == nullptr)
                return false;
            target->*record = source->*record;
            return true;
        };
        return access;
    }
    /** Sends the channel's marked sections now and takes them off its mask. */
    void SendNow(wq::CEleChannel& channel);
    /** The same for a codec change that the video section carries: its answer is awaited as
     *  the codec request's, and a refusal puts back the whole section as it was before the save
     *  that wrote it (the recorder keeps all of it). */
    void SendCodecsNow(wq::CEleChannel& channel);
    /** Sends the channel's sections of `mask` at once after the page wrote them outside a save
     *  (a new sensor size starting from the camera's defaults): the video section's answer is
     *  awaited as a codec request's, and a refusal, no answer, or nothing sent puts back the
     *  whole section as `before` (the channel as it was before the writing) held it. */
    void SendSectionAnswered(wq::CEleChannel& channel, uint32_t mask, std::shared_ptr<const wq::CEleChannel> before);
    /** Where the page's video section keeps the codecs (the pages whose section carries a codec
     *  change); none: a refused codec change reaches the channel with the detail the kernel asks
     *  for again after it. */
    virtual VideoSectionAccess VideoSection() const { return {}; }
    /** After a refused codec change put back into the channel: the page shows the channel again
     *  (the three-stream pages load the sub-channels with it). */
    virtual void ReloadShown() { LoadFromChannel(Channel()); }
    /** After a refused codec change put back into an element of the page (the channel, or a
     *  sub-channel of a three-stream page) while the page holds other edits: the lists show the
     *  codecs the element holds again, and the other edits stay. Called while the page fills its
     *  controls. */
    virtual void ShowCodecsPutBack(wq::CEleChannel& element, const CString& video, const CString& recording);
    /** The codec question for the changed list (the video format or the recording format). */
    void ConfirmCodecChange(bool videoList);
    /** The profile tag of the channel's model ("wq:video", or a tag below it); null when the
     *  channel has no ready profile or the profile lacks the tag. */
    static std::shared_ptr<wq::CCameraProfileTag> ProfileTag(const wq::CEleChannel& channel, const WCHAR* child,
                                                             const WCHAR* grandChild = nullptr);
    /** An attribute of a tag; empty for a null tag or a missing attribute. */
    static CString TagText(const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* name);
    /** Reports a refusal naming a label; false. */
    bool Refuse(int label);

    /** The recording block's name, schedule and recording times, of the channel and of each
     *  sub-channel, and the sub-channels' video sections. */
    bool CommonChangeShown(const wq::CEleChannel& loaded, const wq::CEleChannel& now) const override;
    void OnLoadChannel(wq::CEleChannel& channel) final;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) final;
    bool OnValidatePage() final;

    // ---- sub-streams of pages that show a channel and its sub-channel elements side by side

    /** Shows the sub-stream `stream` (1 or 2) from its element, null when the channel lacks that
     *  sub-channel (nothing to switch on, empty lists): on while its video is enabled (`on`),
     *  with its preview running, its group enabled while editable, its recording block loaded. */
    void LoadSubStream(int stream, wq::CEleChannel* element, bool on, pelion::settings::RecordingBlock& block,
                       const SubStreamIds& ids);
    /** Writes the sub-channel's common group as the page shows it: the name after the channel's
     *  (compared `exactName` or without case; `renamed` writes it anyway), the pre- and
     *  post-recording levels and the schedule (a list that shows nothing keeps the stored
     *  value). A save, not an immediate send, tells the recorder of a schedule chosen. True when
     *  the group changed. */
    bool WriteSubStreamCommon(wq::CEleChannel& element, const CString& channelName, int stream,
                              pelion::settings::RecordingBlock& block, const SubStreamIds& ids, bool exactName,
                              bool renamed, bool immediate);
    /** The sub-stream's box was clicked: on or off is asked (off first stops its recording, asked
     *  too) and `send` sends every stream at once and loads the page again; No, or a value the
     *  page refuses, puts the box back (No to stopping the recording: see `offWhileRecording`).
     *  Null `element`: the box stays clear. */
    void SwitchSubStream(int stream, wq::CEleChannel* element, pelion::settings::RecordingBlock& block,
                         const SubStreamIds& ids, const SubStreamQuestions& questions, const std::function<void()>& send);
    /** Sends the channel and its sub-channels at once: the recording block and `write` (which
     *  writes the streams) mark the groups, each element is sent with its groups and they are
     *  cleared, and the page is no longer modified. */
    void SendStreamsNow(wq::CEleChannel& channel, const std::function<void()>& write,
                        std::initializer_list<wq::CEleChannel*> subChannels);
    /** The frame's write against the loaded channel (`asNow` the recording block, `asLoaded` the
     *  streams, codecs, dialog values and sub-streams), keeping the channel as it was before it
     *  for a refused section to be put back to. */
    uint32_t WriteAgainstLoaded(wq::CEleChannel& channel, const std::function<uint32_t()>& asNow,
                                const std::function<uint32_t()>& asLoaded);
    /** Whether the page's sections of the channel (`mainMask`) or the common and video bits of
     *  a sub-channel (null ones skipped) are marked. */
    static bool StreamsMarked(const wq::CEleChannel& channel, uint32_t mainMask,
                              std::initializer_list<const wq::CEleChannel*> subChannels);
    /** The sub-stream previews (viewer hosts 1 and 2) follow the page's window: shown, each is put
     *  into its placeholder and started while `on(stream)`; hidden, both stop. */
    void ShowSubStreamPreviews(bool show, int placeholder1, int placeholder2, const std::function<bool(int)>& on);

    CString m_loadedVideo;
    CString m_loadedRecording;
    /** While the codec question is open: whether the video format (not the recording format)
     *  was changed. */
    bool m_videoFormatAsked = false;
    /** Set while the page fills its controls: their notifications are not the user's. */
    bool m_filling = false;

private:
    /** The kernel's answer to a codec request (wm_BK_MSG_CODEC_CHANGE_ANSWER). */
    afx_msg LRESULT OnCodecChangeAnswer(WPARAM wParam, LPARAM lParam);
    /** Says why a codec request was not taken, once the kernel's dispatch has returned. */
    afx_msg LRESULT OnShowCodecRefusal(WPARAM wParam, LPARAM lParam);
    /** Posted to the page itself for OnShowCodecRefusal. */
    static const UINT kShowCodecRefusal;

    pelion::settings::RecordingBlock m_block;
    const WCHAR* m_codecQuestionKey;
    /** A codec request waiting for its answer, and the codecs to put back without one. */
    struct AwaitedCodecAnswer {
        GUID transaction;
        GUID channel;
        CString video, recording;
        CodecWriter write;
        /** A video section sent with the codecs: the channel (with its sub-channels) before the
         *  save that wrote it, and how the section is copied back from there; null: the codecs
         *  alone are put back. */
        std::shared_ptr<const wq::CEleChannel> before;
        std::function<bool(wq::CEleChannel& to, const wq::CEleChannel& from)> copy;
        /** What the operator is told of a refusal: the codecs, or the video settings sent
         *  without a codec change (a new sensor size). */
        bool codecChange = true;
    };
    /** Awaits the answer to a video section that carried a codec change (see AwaitCodecAnswer). */
    void AwaitSectionAnswer(wq::CEleChannel& element, GUID transaction, const VideoSectionAccess& section,
                            std::shared_ptr<const wq::CEleChannel> before, bool codecChange = true);
    /** Whether the element's sections of `mask` carry other codecs than `before` held. */
    bool CarriesCodecChange(const wq::CEleChannel& element, uint32_t mask, const wq::CEleChannel* before) const;
    /** Sends an element's marked sections; when its video section carries other codecs than
     *  `before` held, as a codec change whose answer is awaited. */
    void SendSection(wq::CEleChannel& element, uint32_t mask, const std::shared_ptr<const wq::CEleChannel>& before);
    /** Puts back into `element` what a refused request carried. */
    static void PutBack(wq::CEleChannel& element, const AwaitedCodecAnswer& refused);
    /** The element of that GUID: the channel itself or one of its sub-channels; null when none. */
    static wq::CEleChannel* ElementOf(const wq::CEleChannel* channel, GUID guid);
    std::vector<AwaitedCodecAnswer> m_codecAnswers; //< oldest first
    CString m_codecRefusal;                         //< what to say, until it is said
    /** The channel before the last save wrote into it: what a refused section is put back to. */
    std::shared_ptr<const wq::CEleChannel> m_beforeSave;
    /** The elements into which the last save (not an immediate send) wrote a codec change: the
     *  catalogue's send of each is the page's (SendAnswered). */
    std::vector<GUID> m_savedCodecChanges;
};
