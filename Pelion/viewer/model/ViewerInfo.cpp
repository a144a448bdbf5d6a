/*
 * Keeps one cell's viewer record usable from both the user-interface thread and the pipeline
 * threads, and writes it out for alarm pop-ups. Accessors of the play state, seek time, channel
 * name, loop range and operator flag take m_lock for one short step; those of the type,
 * connection, map url and regions do not and rely on a single thread. The mutex is not recursive,
 * so code that holds it must not call the locking accessors.
 */
#include "Pelion/viewer/model/ViewerInfo.h"

#include "TarselCommon/mailslot/XmlText.h"
#include "xutil/timestamp.h"
#include "xutil/wq_unicode.h"

#include <cmath>
#include <cstdio>

namespace {

std::u16string Ascii(const char* text)
{
    return wq::Utf8ToUtf16(text);
}

} // namespace

std::u16string ConnectionInfo::GetChannelText() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", int(channel.number), int(channel.sub));
    return Ascii(text);
}

void ViewerRoi::SetColors(uint32_t selected, uint32_t normal)
{
    // Swaps the red and blue bytes, keeps green in place and forces full opacity; whatever the top
    // byte held is dropped. For example 0x00112233 becomes 0xFF332211.
    const auto argb = [](uint32_t c) {
        return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    };
    selectedColour = argb(selected);
    normalColour = argb(normal);
    currentColour = normalColour;
}

double ViewerInfo::NoPosition()
{
    return wq::TimeValue::latest.ToSeconds() - 1.0;
}

// A new record differs from a reset one: its seek time is NoPosition() and its speed 0, whereas
// Reset() leaves 0 and 1.0.
ViewerInfo::ViewerInfo(int32_t viewerId) : m_viewerId(viewerId)
{
    m_play.seekTime = NoPosition();
}

ViewerInfo::ViewerInfo(const ViewerInfo& other) : m_viewerId(other.m_viewerId)
{
    CopyFrom(other);
}

ViewerInfo& ViewerInfo::operator=(const ViewerInfo& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

ViewerInfo::~ViewerInfo() = default;

// Serves both the copy constructor and the assignment, so a field added to the class must be added
// here too or copies lose it. The viewer id is copied as well: the target takes on the source's
// identity.
void ViewerInfo::CopyFrom(const ViewerInfo& other)
{
    m_rois = other.m_rois;
    m_viewerType = other.m_viewerType;
    m_connection = other.m_connection;
    m_viewerId = other.m_viewerId;
    m_mapUrl = other.m_mapUrl;
    m_state = other.m_state;
    double begin = 0, end = 0;
    // GetLoop and GetChannelName lock the source themselves, so they run before the guard below;
    // called inside it they would lock the same mutex twice.
    const bool loop = other.GetLoop(begin, end);
    const std::u16string name = other.GetChannelName();
    {
        std::scoped_lock guard(other.m_lock);
        m_state.operatorFlag = other.m_state.operatorFlag;
        m_paused = other.m_paused;
        m_live = other.m_live;
        m_play = other.m_play;
    }
    std::scoped_lock guard(m_lock);
    m_channelName = name;
    m_loop = loop;
    m_loopBegin = begin;
    m_loopEnd = end;
}

// The accessors from here on guard one value per call, so values read by successive calls may
// belong to different reports. A reader that needs them to agree copies them under one lock, as
// ToPopupXml does.
bool ViewerInfo::GetOperatorFlag() const
{
    std::scoped_lock guard(m_lock);
    return m_state.operatorFlag;
}

void ViewerInfo::SetOperatorFlag(bool flag)
{
    std::scoped_lock guard(m_lock);
    m_state.operatorFlag = flag;
}

bool ViewerInfo::IsPaused() const
{
    std::scoped_lock guard(m_lock);
    return m_paused;
}

void ViewerInfo::SetPaused(bool paused)
{
    std::scoped_lock guard(m_lock);
    m_paused = paused;
}

bool ViewerInfo::IsLive() const
{
    std::scoped_lock guard(m_lock);
    return m_live;
}

void ViewerInfo::SetLive(bool live)
{
    std::scoped_lock guard(m_lock);
    m_live = live;
}

double ViewerInfo::GetSeekTime() const
{
    std::scoped_lock guard(m_lock);
    return m_play.seekTime;
}

void ViewerInfo::SetSeekTime(double time)
{
    std::scoped_lock guard(m_lock);
    m_play.seekTime = time;
}

bool ViewerInfo::IsForward() const
{
    std::scoped_lock guard(m_lock);
    return m_play.forward;
}

void ViewerInfo::SetForward(bool forward)
{
    std::scoped_lock guard(m_lock);
    m_play.forward = forward;
}

double ViewerInfo::GetSpeed() const
{
    std::scoped_lock guard(m_lock);
    return m_play.speed;
}

void ViewerInfo::SetSpeed(double speed)
{
    std::scoped_lock guard(m_lock);
    m_play.speed = speed;
}

uint32_t ViewerInfo::GetStateFlags() const
{
    std::scoped_lock guard(m_lock);
    // Paused hides whether the viewer is live or in playback: a stream viewer gives 16 | 4 = 20
    // when paused, 17 when live and 18 in playback.
    if (m_paused)
        return m_viewerType | kStatePaused;
    return m_viewerType | (m_live ? kStateLive : kStatePlayback);
}

void ViewerInfo::SetConnection(const std::u16string& address, int32_t port, wq::ChannelId channel)
{
    m_connection.address = address;
    m_connection.port = port;
    m_connection.channel = channel;
}

void ViewerInfo::SetAddress(const std::u16string& address, int32_t port)
{
    m_connection.address = address;
    m_connection.port = port;
}

void ViewerInfo::GetConnectionInfo(ConnectionInfo& out) const
{
    out.address = m_connection.address;
    out.port = m_connection.port;
    out.channel = m_connection.channel;
}

// One lock covers all four values, so a reader never gets half a report. The state code is not
// stored, and the seek time stays as it was.
void ViewerInfo::SetPlayState(const ViewerPlayState& state)
{
    std::scoped_lock guard(m_lock);
    m_paused = state.paused;
    m_live = state.live;
    m_play.forward = state.forward;
    m_play.speed = state.speed;
}

std::u16string ViewerInfo::GetChannelName() const
{
    std::scoped_lock guard(m_lock);
    return m_channelName;
}

void ViewerInfo::SetChannelName(const std::u16string& name)
{
    std::scoped_lock guard(m_lock);
    m_channelName = name;
}

void ViewerInfo::SetLoop(bool loop, double begin, double end)
{
    std::scoped_lock guard(m_lock);
    m_loop = loop;
    m_loopBegin = begin;
    m_loopEnd = end;
}

bool ViewerInfo::GetLoop(double& begin, double& end) const
{
    std::scoped_lock guard(m_lock);
    begin = m_loopBegin;
    end = m_loopEnd;
    return m_loop;
}

void ViewerInfo::Reset()
{
    {
        std::scoped_lock guard(m_lock);
        m_paused = false;
        m_live = true;
        m_channelName.clear();
        m_play.speed = 1.0;
        m_play.forward = true;
        m_play.seekTime = 0;
        m_state.operatorFlag = false;
    }
    m_viewerType = kTypeNone;
    m_rois.clear();
    m_mapUrl.clear();
    m_connection.address.clear();
    m_connection.port = -1;
    m_connection.channel = {};
    m_state.stateFlag = false;
    m_state.mouseMode = 0;
}

// A match empties the record, so callers must read what they still need beforehand. The port and
// the channel's second component play no part: 3:0 and 3:1 at one address count as the same
// source.
bool ViewerInfo::IsSameSource(const std::u16string& address, uint32_t channelNumber)
{
    if (address != m_connection.address || channelNumber != m_connection.channel.number)
        return false;
    Reset();
    return true;
}

std::u16string ViewerInfo::PopupSpeedText(double factor)
{
    struct Text {
        double factor;
        const char16_t* text;
    };
    // A reader takes exactly these; written rounded, a half or a quarter would come back as
    // another speed or as none.
    static constexpr Text kTexts[] = {{0.25, u"X025"}, {0.5, u"X05"}, {1, u"X1"},   {2, u"X2"},
                                      {4, u"X4"},     {8, u"X8"},    {16, u"X16"}, {32, u"X32"}};
    // Exact comparison works because the factors in the table are powers of two, which a double
    // holds without rounding.
    for (const Text& row : kTexts)
        if (row.factor == factor)
            return row.text;
    char text[48];
    // The floor comes first because printf normally rounds halves to even: 2.5 gives X3 here,
    // while %.0f alone would write 2.
    std::snprintf(text, sizeof text, "X%.0f", std::floor(factor + 0.5));
    return Ascii(text);
}

std::u16string ViewerInfo::ToPopupXml(int32_t viewerId) const
{
    // Live, position, direction and speed at one moment, not from two reports of the pipeline.
    bool live = true;
    PlayInfo play;
    {
        std::scoped_lock guard(m_lock);
        live = m_live;
        play = m_play;
    }
    char head[96];
    if (m_viewerType == kTypeStream && live) {
        std::snprintf(head, sizeof head, "<wq:playlive id='%d' channel='", viewerId);
        return Ascii(head) + m_connection.GetChannelText() + u"' />";
    }
    if (m_viewerType == kTypeStream) {
        char tail[96];
        std::snprintf(head, sizeof head, "<wq:playback id='%d' channel='", viewerId);
        std::snprintf(tail, sizeof tail, "' seek_time='%lf' direction='%s' speed='", play.seekTime,
                      play.forward ? "F" : "B");
        return Ascii(head) + m_connection.GetChannelText() + Ascii(tail) + PopupSpeedText(play.speed) + u"' />";
    }
    if (m_viewerType == kTypeMap) {
        std::snprintf(head, sizeof head, "<wq:playmap id='%d' url='", viewerId);
        // The url is free text that may hold quotes or ampersands; the stream elements above carry
        // only numbers and fixed words and need no escaping.
        return Ascii(head) + wq::EscapeXml(m_mapUrl) + u"' />";
    }
    return {};
}
