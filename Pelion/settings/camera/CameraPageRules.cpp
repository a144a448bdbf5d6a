#include "Pelion/settings/camera/CameraPageRules.h"

#include "Pelion/settings/kit/FieldTable.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/EleXml.h"

namespace pelion::settings {

namespace {

bool IsLetterOrDigit(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

bool IsAllDigitsAndDots(const CString& host) { return host.SpanIncluding(u"0123456789.") == host; }

bool IsHostName(const CString& host)
{
    if (host.IsEmpty() || host.GetLength() > 253)
        return false;
    int label = 0;
    for (int i = 0; i <= host.GetLength(); ++i) {
        const WCHAR c = i < host.GetLength() ? host[i] : u'.';
        if (c == u'.') {
            // No empty label, none that begins or ends with a hyphen.
            if (label == 0 || label > 63 || host[i - 1] == u'-' || host[i - label] == u'-')
                return false;
            label = 0;
        } else if (IsLetterOrDigit(c) || c == u'-') {
            ++label;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsCameraHost(const CString& host)
{
    // Something made of digits and dots only is an address, and must be a whole one.
    if (!host.IsEmpty() && IsAllDigitsAndDots(host))
        return IsDottedAddress(host);
    return IsHostName(host);
}

CString CameraLinkUrl(const CString& host, const CString& port)
{
    if (!IsCameraHost(host) || !IsDigits(port) || port.GetLength() > 9)
        return CString();
    const int number = std::stoi(port.ToUtf8());
    if (number < 1 || number > 65535)
        return CString();
    CString url;
    url.Format(u"http://%s:%d/", host.GetString(), number);
    return url;
}

CString ChannelConnectStatus(const wq::CEleChannel& channel)
{
    CString status;
    channel.state_attributes.Lookup(u"connect.status", status);
    return status;
}

bool IsOnlineStatus(const CString& status)
{
    return status.CompareNoCase(u"SUCCESS") == 0 || status.CompareNoCase(u"SFO") == 0;
}

COLORREF StatusColour(const CString& status) { return IsOnlineStatus(status) ? RGB(0, 0, 255) : RGB(255, 0, 0); }

CString CodecChangeQuestion(const CString& videoCodec, const CString& recordingCodec)
{
    return wq::ele::Fill(
        wq::ele::Tr(u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219"),
        {videoCodec, recordingCodec});
}

uint32_t ApplySimpleAlarmChoices(wq::CEleChannelSimpleAlarmRule& rule, const SimpleAlarmChoices& choices)
{
    using R = wq::CEleChannelSimpleAlarmRule;
    const int32_t a = choices.motionAlarm ? 1 : 0;
    const int32_t b = choices.motionRecord ? 1 : 0;
    const int32_t c = choices.videoLossAlarm ? 1 : 0;
    const int32_t d = choices.videoLossRecord ? 1 : 0;
    const auto on = [](int32_t flag) { return flag != 0; };
    uint32_t flags = 0;
    rule.changeFlags = 0;
    if (on(a) == on(rule.motionAlarm) && on(b) == on(rule.motionRecord) && on(c) == on(rule.videoAlarm) &&
        on(d) == on(rule.videoRecord))
        return 0;
    // Motion switched off: both motion rules go.
    if (!a && !b && (on(rule.motionAlarm) || on(rule.motionRecord))) {
        flags |= R::kRemoveMotionOn;
        if (on(rule.motionRecord))
            flags |= R::kRemoveMotionOff;
        rule.motionAlarm = rule.motionRecord = 0;
    }
    // Video loss switched off.
    if (!c && !d && (on(rule.videoAlarm) || on(rule.videoRecord))) {
        flags |= R::kRemoveVideo;
        rule.videoAlarm = rule.videoRecord = 0;
    }
    // Motion switched on: recording needs the motion-off rule that stops it.
    if (!on(rule.motionAlarm) && !on(rule.motionRecord) && (a || b)) {
        if (a)
            flags |= R::kCreateMotionOn;
        if (b)
            flags |= R::kCreateMotionOn | R::kCreateMotionOff;
        rule.motionAlarm = a;
        rule.motionRecord = b;
    }
    // Video loss switched on.
    if (!on(rule.videoAlarm) && !on(rule.videoRecord) && (c || d)) {
        flags |= R::kCreateVideo;
        rule.videoAlarm = c;
        rule.videoRecord = d;
    }
    // Recording dropped while the motion rule stays.
    if (!b && on(rule.motionRecord)) {
        flags |= R::kModifyMotionOn | R::kRemoveMotionOff;
        rule.motionRecord = 0;
    }
    if (on(a) != on(rule.motionAlarm)) {
        flags |= R::kModifyMotionOn;
        rule.motionAlarm = a;
    }
    // Only from off to on by now.
    if (on(b) != on(rule.motionRecord)) {
        flags |= R::kModifyMotionOn | R::kCreateMotionOff;
        rule.motionRecord = b;
    }
    if (on(c) != on(rule.videoAlarm) || on(d) != on(rule.videoRecord)) {
        flags |= R::kModifyVideo;
        rule.videoAlarm = c;
        rule.videoRecord = d;
    }
    rule.changeFlags = flags;
    return flags;
}

} // namespace pelion::settings
