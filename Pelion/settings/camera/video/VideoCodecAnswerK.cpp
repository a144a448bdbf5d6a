// The answer to a video page's codec request. The page writes the new codecs into the channel
// before the kernel builds the request from it, and the recorder may refuse them: until it has
// answered, the page keeps the codecs it was loaded with, and a refusal (or no answer within the
// kernel's bound) puts those back into the channel and into the lists, and says why.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <algorithm>

#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/CodecAnswerK.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"

namespace {

/** Requests kept at most; the oldest is forgotten (its answer then changes nothing). */
constexpr size_t kCodecAnswersKeptK = 16;

constexpr const WCHAR* kCodecRefusedK =
    u"@#The recorder refused the codec change (%s); the camera keeps its codecs.@@2-Video Page-261219";
constexpr const WCHAR* kCodecUnansweredK =
    u"@#The recorder did not answer the codec change; the codecs shown are those it held before.@@2-Video Page-261219";
constexpr const WCHAR* kSectionRefusedK =
    u"@#The recorder refused the video settings (%s); the camera keeps those it had.@@2-Video Page-261220";
constexpr const WCHAR* kSectionUnansweredK =
    u"@#The recorder did not answer the video settings; those shown are the ones it held before.@@2-Video Page-261220";

} // namespace

const UINT CCameraVideoPage::kShowCodecRefusal = RegisterWindowMessageW(u"CCameraVideoPage.ShowCodecRefusal");

void CCameraVideoPage::AwaitCodecAnswer(wq::CEleChannel& channel, GUID transaction, CodecWriter write)
{
    if (transaction == GUID_NULL) {
        // Nothing left (the kernel said why where there was a reason to): the channel keeps what
        // the recorder holds.
        if (write)
            write(channel, m_loadedVideo, m_loadedRecording);
        return;
    }
    if (m_codecAnswers.size() >= kCodecAnswersKeptK)
        m_codecAnswers.erase(m_codecAnswers.begin());
    m_codecAnswers.push_back(
        AwaitedCodecAnswer{transaction, channel.GetGuid(), m_loadedVideo, m_loadedRecording, std::move(write), nullptr, {}});
}

void CCameraVideoPage::AwaitSectionAnswer(wq::CEleChannel& element, GUID transaction, const VideoSectionAccess& section,
                                          std::shared_ptr<const wq::CEleChannel> before, bool codecChange)
{
    const wq::CEleChannel* was = ElementOf(before.get(), element.GetGuid());
    if (transaction == GUID_NULL || !section || was == nullptr) {
        AwaitCodecAnswer(element, transaction, section.writeCodecs);
        return;
    }
    const auto [video, recording] = section.codecs(*was);
    if (m_codecAnswers.size() >= kCodecAnswersKeptK)
        m_codecAnswers.erase(m_codecAnswers.begin());
    m_codecAnswers.push_back(AwaitedCodecAnswer{transaction, element.GetGuid(), video, recording, section.writeCodecs,
                                                std::move(before), section.copy, codecChange});
}

void CCameraVideoPage::SendCodecsNow(wq::CEleChannel& channel)
{
    // Sent here, not by the catalogue.
    m_savedCodecChanges.clear();
    const uint32_t mask = channel.modified_sections;
    const GUID video = Controller()->UpdateVantorLensetupCodecs(channel, mask);
    // Sent: nothing of it waits for the next save.
    channel.modified_sections &= ~mask;
    ClearModified();
    if (video == GUID_NULL)
        return;
    // The save that wrote the section has just run: what it found is what the recorder keeps.
    const VideoSectionAccess section = VideoSection();
    if (m_beforeSave != nullptr && m_beforeSave->GetGuid() == channel.GetGuid())
        AwaitSectionAnswer(channel, video, section, m_beforeSave);
    else
        AwaitCodecAnswer(channel, video, section.writeCodecs);
}

void CCameraVideoPage::SendSectionAnswered(wq::CEleChannel& channel, uint32_t mask,
                                           std::shared_ptr<const wq::CEleChannel> before)
{
    // Sent here, not by the catalogue.
    m_savedCodecChanges.clear();
    const GUID video = Controller()->UpdateVantorLensetupCodecs(channel, mask);
    channel.modified_sections &= ~mask;
    ClearModified();
    const VideoSectionAccess section = VideoSection();
    const wq::CEleChannel* was = ElementOf(before.get(), channel.GetGuid());
    if (video != GUID_NULL) {
        const bool codecs = CarriesCodecChange(channel, mask, before.get());
        AwaitSectionAnswer(channel, video, section, std::move(before), codecs);
        return;
    }
    // Nothing left: the recorder keeps the section as it was.
    if (was != nullptr && section.copy) {
        section.copy(channel, *was);
        if (wq::CEleChannel* kept = ElementOf(m_loadedChannel.get(), channel.GetGuid()))
            section.copy(*kept, *was);
    }
}

bool CCameraVideoPage::CarriesCodecChange(const wq::CEleChannel& element, uint32_t mask,
                                          const wq::CEleChannel* before) const
{
    const VideoSectionAccess section = VideoSection();
    const wq::CEleChannel* was = ElementOf(before, element.GetGuid());
    if ((mask & kVideoSection) == 0 || !section || was == nullptr)
        return false;
    const auto [video, recording] = section.codecs(element);
    const auto [wasVideo, wasRecording] = section.codecs(*was);
    return video.CompareNoCase(wasVideo) != 0 || recording.CompareNoCase(wasRecording) != 0;
}

void CCameraVideoPage::SendSection(wq::CEleChannel& element, uint32_t mask,
                                   const std::shared_ptr<const wq::CEleChannel>& before)
{
    if (!CarriesCodecChange(element, mask, before.get())) {
        Controller()->UpdateVantorLensetup(element, mask);
        return;
    }
    AwaitSectionAnswer(element, Controller()->UpdateVantorLensetupCodecs(element, mask), VideoSection(), before);
}

bool CCameraVideoPage::SendAnswered(wq::CEleChannel& element, unsigned long mask, const Send& send)
{
    const auto saved = std::find(m_savedCodecChanges.begin(), m_savedCodecChanges.end(), element.GetGuid());
    if (saved == m_savedCodecChanges.end())
        return false;
    m_savedCodecChanges.erase(saved);
    // The element as the catalogue sends it: still the codecs that save wrote, against what the
    // channel held before it (what the recorder keeps on a refusal).
    const std::shared_ptr<const wq::CEleChannel> before = m_beforeSave;
    if (!send || !CarriesCodecChange(element, mask, before.get()))
        return false;
    AwaitSectionAnswer(element, send(element, mask), VideoSection(), before);
    return true;
}

wq::CEleChannel* CCameraVideoPage::ElementOf(const wq::CEleChannel* channel, GUID guid)
{
    if (channel == nullptr)
        return nullptr;
    if (channel->GetGuid() == guid)
        return const_cast<wq::CEleChannel*>(channel);
    return channel->FindSubChannel(guid);
}

void CCameraVideoPage::PutBack(wq::CEleChannel& element, const AwaitedCodecAnswer& refused)
{
    // The whole section the recorder refused, where it went with the codecs; else the codecs.
    const wq::CEleChannel* was = ElementOf(refused.before.get(), element.GetGuid());
    if (was != nullptr && refused.copy && refused.copy(element, *was))
        return;
    if (refused.write)
        refused.write(element, refused.video, refused.recording);
}

LRESULT CCameraVideoPage::OnCodecChangeAnswer(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const wq::KernelNotice*>(lParam);
    auto* answer = wq::NoticeObject<wq::CodecChangeAnswer>(lParam);
    if (notice == nullptr || answer == nullptr)
        return 0;
    // Only the answer to a request of this page: another page's, or another camera's, is not ours.
    const auto own = std::find_if(m_codecAnswers.begin(), m_codecAnswers.end(),
                                  [&](const AwaitedCodecAnswer& a) { return a.transaction == notice->transaction; });
    if (own == m_codecAnswers.end())
        return 0;
    const AwaitedCodecAnswer done = *own;
    m_codecAnswers.erase(own);
    if (answer->result == wq::CodecAnswerResult::Accepted)
        return 0;

    answer->told = true;
    m_codecRefusal = answer->result == wq::CodecAnswerResult::Refused
                         ? wq::ele::Fill(wq::ele::Tr(done.codecChange ? kCodecRefusedK : kSectionRefusedK),
                                         {answer->reason.IsEmpty() ? answer->code : answer->reason})
                         : wq::ele::Tr(done.codecChange ? kCodecUnansweredK : kSectionUnansweredK);
    PostMessage(kShowCodecRefusal, 0, 0);

    // A later request of the channel still waits: the recorder holds what this one found, and the
    // later one puts that back if it is not taken either.
    const auto later = std::find_if(m_codecAnswers.begin(), m_codecAnswers.end(),
                                    [&](const AwaitedCodecAnswer& a) { return a.channel == done.channel; });
    if (later != m_codecAnswers.end()) {
        later->video = done.video;
        later->recording = done.recording;
        if (done.before != nullptr) {
            later->before = done.before;
            later->copy = done.copy;
        }
        return 0;
    }
    wq::CEleChannel* shown = Channel();
    wq::CEleChannel* channel = nullptr;
    if (answer->channel != nullptr && answer->channel->GetGuid() == done.channel)
        channel = answer->channel;
    else if (shown != nullptr && shown->GetGuid() == done.channel)
        channel = shown;
    if (channel != nullptr && done.write)
        done.write(*channel, done.video, done.recording);
    // The page's own element (the channel or one of its sub-channels) gets back what the refused
    // request carried, and so does the copy its next save compares with.
    wq::CEleChannel* element = ElementOf(shown, done.channel);
    if (element == nullptr)
        return 0;
    PutBack(*element, done);
    if (wq::CEleChannel* kept = ElementOf(m_loadedChannel.get(), done.channel))
        PutBack(*kept, done);
    // Nothing edited since the send: the page shows the channel again, as the recorder holds it.
    if (!IsModified()) {
        ReloadShown();
        return 0;
    }
    // The lists show the codecs put back; the page's other edits stay as they are.
    const bool filling = m_filling;
    m_filling = true;
    ShowCodecsPutBack(*element, done.video, done.recording);
    m_filling = filling;
    return 0;
}

void CCameraVideoPage::ShowCodecsPutBack(wq::CEleChannel& element, const CString& video, const CString& recording)
{
    if (&element != Channel())
        return;
    m_loadedVideo = video;
    m_loadedRecording = recording;
    ApplyCodecControls();
}

LRESULT CCameraVideoPage::OnShowCodecRefusal(WPARAM, LPARAM)
{
    if (m_codecRefusal.IsEmpty())
        return 0;
    const CString text = m_codecRefusal;
    m_codecRefusal.Empty();
    wq::_MessageBox::Show(this, text.GetString(), wq::CAppTitle::GetTitle().GetString(), MB_OK | MB_ICONWARNING);
    return 0;
}
