#pragma once

// Fuzz entry for the control messages that arrive over mailslots: the bytes of one slot message
// (UTF-8 up to the zero byte, as the reply of a query is read) are parsed as the video-wall
// program's and the main program's messages are. The seeds are every message the builders write,
// for the video wall and for the player.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "xutil/wq_unicode.h"

namespace wq::fuzz {

inline void FuzzMailslotMessage(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const std::u16string message = Utf8ToUtf16(std::string(text, strnlen(text, size)));
    CLumoViewControlTag tag;
    if (CLumoViewControlHelper::Parse(message, tag)) {
        (void)tag.Get(u"nvr");
        (void)tag.Get(u"xml");
        (void)tag.Get(u"response_mail_slot");
    }
}

inline std::vector<std::string> MailslotSeeds()
{
    using Wall = CLumoViewControlHelper;
    using Player = CPlayerControlHelper;
    const std::u16string slot = Wall::GetResponseSlotName();
    const std::u16string messages[] = {
        Wall::CreateAlarmPatternPopup(u"10.0.0.5", 5000,
                                      u"<wq:video_pattern_popup><wq:channel id='1:0'/></wq:video_pattern_popup>"),
        Wall::CreateExportClip(u"10.0.0.5", u"1:0", u"2024-01-01 10:00:00", u"2024-01-01 10:05:00"),
        Wall::CreateQuerySanpshotPath(u"10.0.0.5", u"1:0", slot),
        Wall::CreateRespQuerySanpshotPath(u"10.0.0.5", u"1:0", u"/tmp/shot's", u"jpg"),
        Wall::CreateQueryPatternConfig(slot),
        Wall::CreateRespQueryPatternConfig(u"1", u"10", u"0", u"Y"),
        Wall::CreateNotifyMapConfigUpdated(u"Y", u"http://map/?a=1&b=<2>"),
        Wall::CreateQueryDeviceInfo(slot, u"camera", u"10.0.0.5", u"1:0", u"3"),
        Wall::CreateRespQueryDeviceInfo(1, 2, u"gate \"east\"", 1, 0, 1),
        Wall::CreateDClickString(u"dio", u"10.0.0.5", u"1:0", u"2"),
        Wall::CreateChannelDIUpdated(u"10.0.0.5", u"1:0", u"DI", u"4", true, false, true),
        Wall::CreateSlowDownPatternSpeed(true, 30),
        Wall::CreateShowWindow(false),
        Wall::CreateRespQueryUserPermission(u"<wq:permission live='Y' playback='N'/>"),
        Player::CreatePlayLiveStreaming(u"10.0.0.5", 5000, u"1:0"),
        Player::CreatePlayClip(u"10.0.0.5", 5000, u"1:0", 1700000000.5, true, 2.0, 60.0),
        Player::CreatePlayAvaFile(u"/data/ch1.ava", u"/data/ch1.pmf"),
        Player::CreateSetAccount(u"admin", u"p&ss<word>"),
    };
    std::vector<std::string> seeds;
    for (const std::u16string& message : messages)
        seeds.push_back(Utf16ToUtf8(message) + '\0');
    return seeds;
}

} // namespace wq::fuzz
