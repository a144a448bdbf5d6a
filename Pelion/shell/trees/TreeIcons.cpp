#include "Pelion/shell/trees/TreeIcons.h"

#include "Pelion/common/controls/SharedImages.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

#include <array>
#include <cstdio>

namespace pelion::shell {

namespace {

// The camera families in image-list order with the index of each family's first icon.
struct Family {
    const char16_t* name;
    int first;
};
constexpr std::array<Family, 7> kFamilies{{{u"fix", 23},
                                           {u"ptz", 29},
                                           {u"hptz", 37},
                                           {u"hd", 43},
                                           {u"sub", 49},
                                           {u"panoramic180", 63},
                                           {u"panoramic360", 69}}};
// The six states of a family, in image-list order.
constexpr std::array<const char16_t*, 6> kStates{u"-n-al", u"-n-nal", u"-rec-al", u"-rec-nal", u"-vl-al", u"-vl-nal"};

bool IsYes(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    return channel.state_attributes.Lookup(key, value) && value.CompareNoCase(u"Y") == 0;
}

int FamilyFirst(const char16_t* name)
{
    for (const Family& family : kFamilies)
        if (std::u16string_view(family.name) == name)
            return family.first;
    return kFamilies[0].first;
}

bool HasSetting(const wq::CEleDIO& point, const WCHAR* key, const WCHAR* value)
{
    return point.GetSetting(key).Compare(value) == 0;
}

} // namespace

std::vector<std::u16string> TreeIconFiles()
{
    std::vector<std::u16string> files{
        u"vantor_node.bmp", u"vantor_node-d.bmp", u"vantor_node-logon-fail.bmp", u"ch_node.bmp", u"io_node.bmp",
        u"treenode_vol_enabled_normal.bmp", u"treenode_vol_enabled_warning.bmp", u"treenode_vol_enabled_damaged.bmp",
        u"treenode_vol_disabled_normal.bmp", u"treenode_vol_disabled_warning.bmp",
        u"treenode_vol_disabled_damaged.bmp", u"map_node.bmp", u"map_child_node.bmp", u"schedule_node.bmp",
        u"schedule_child_node.bmp", u"schedule_child_rpc_node.bmp", u"alarm_child_node.bmp",
        u"alarm_child_node-d.bmp", u"alarm_node.bmp", u"account_node.bmp", u"account_group_node.bmp",
        u"account_user_group.bmp", u"account_user.bmp"};
    files.resize(75);
    for (const Family& family : kFamilies)
        for (size_t s = 0; s < kStates.size(); ++s)
            files[size_t(family.first) + s] = std::u16string(family.name) + kStates[s] + u".bmp";
    files[35] = u"ptz-rec_lock-al.bmp";
    files[36] = u"ptz-rec_lock-nal.bmp";
    const char16_t* dio[] = {u"di-active.bmp",       u"di-inactive.bmp",    u"di-active-alarm.bmp",
                             u"di-inactive-alarm.bmp", u"di-disconnect.bmp", u"do-active.bmp",
                             u"do-inactive.bmp",     u"do-disconnect.bmp"};
    for (size_t i = 0; i < std::size(dio); ++i)
        files[55 + i] = dio[i];
    for (int i = 1; i <= 15; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "hwm%02d.bmp", i);
        files.push_back(std::u16string(name, name + std::char_traits<char>::length(name)));
    }
    return files;
}

namespace {

int g_treeIconReads = 0;

CImageList& TreeIconList()
{
    // Never destroyed: trees closed during the program's end may still name it.
    static auto* images = new CImageList;
    return *images;
}

} // namespace

CImageList& TreeIconImages()
{
    CImageList& images = TreeIconList();
    if (images.GetSafeHandle() == nullptr)
        ReloadTreeIconImages();
    return images;
}

void ReloadTreeIconImages()
{
    ++g_treeIconReads;
    pelion::LoadFileImages(TreeIconList(), wq::TarselUtility::GetPelionTreeIconPath(), TreeIconFiles(), kTreeIconSize,
                           RGB(255, 0, 255));
}

int TreeIconImageReads() { return g_treeIconReads; }

int GetUnitIconIndex(const wq::CEleVantor& recorder)
{
    const wq::CVantorUnit* unit = recorder.GetVantorUnit();
    if (unit != nullptr && unit->IsVantorConnected())
        return icon::kRecorder;
    // The unit keeps its log-on failure in the log-on-pending flag until the failure is handled.
    if (unit != nullptr && unit->m_logonPending)
        return icon::kRecorderLogonFailed;
    return icon::kRecorderOffline;
}

int GetAlarmRuleIconIndex(const wq::CEleAlarmRule& rule) { return rule.enabled ? 16 : 17; }

int GetVolumeIconIndex(const wq::CEleVolume& volume)
{
    const int base = volume.state.CompareNoCase(u"enable") == 0 ? 5 : 8;
    if (volume.status.CompareNoCase(u"damaged") == 0)
        return base + 2;
    if (volume.status.CompareNoCase(u"warning") == 0)
        return base + 1;
    return base;
}

int GetDioIconIndex(const wq::CEleDIO& point)
{
    const bool inactive = HasSetting(point, u"state", u"I");
    if (point.GetDIOType() == wq::CEleDIO::DIO_INPUT) {
        if (point.m_flag)
            return 59;
        if (point.m_alarmCount > 0)
            return inactive ? 58 : 57;
        return inactive ? 56 : 55;
    }
    if (point.m_flag)
        return 62;
    return inactive ? 61 : 60;
}

int GetChannelIconIndex(const wq::CEleChannel& channel)
{
    const WCHAR* model = channel.vmodel.GetString();
    const bool ptz = IsYes(channel, u"with.ptz");
    const char16_t* family = nullptr;
    if (channel.is_sub_channel) {
        family = u"sub";
    } else if (channel.IsSupportHD() || wq::CCameraUtility::IsQuironHDCamera(model) ||
               wq::CCameraUtility::IsSamsungSNC_M300(model) || wq::CCameraUtility::IsArecont8XSeries(model)) {
        if (wq::CCameraUtility::IsArecont81XSeries(model))
            family = u"panoramic180";
        else if (wq::CCameraUtility::IsArecont83XSeries(model))
            family = u"panoramic360";
        else
            family = ptz ? u"hptz" : u"hd";
    } else {
        family = ptz ? u"ptz" : u"fix";
    }
    int state = 0; // receiving, not recording
    if (!IsYes(channel, u"av.receiving"))
        state = 4;
    else if (IsYes(channel, u"is.recording"))
        state = 2;
    return FamilyFirst(family) + state + (channel.IsAlarmState() ? 0 : 1);
}

int GetFolderIconIndex(const CString& translatedName)
{
    static constexpr std::pair<const char16_t*, int> kFolders[] = {
        {u"@#Cameras@@1-51-090219", icon::kCameras},         {u"@#IO@@1-51-090219", icon::kIo},
        {u"@#Schedule@@1-51-090219", icon::kSchedules},      {u"@#Alarm Rule@@1-51-090219", icon::kAlarmRules},
        {u"@#User Account@@1-51-090409", icon::kAccounts},   {u"@#Group Account@@1-51-090219", icon::kGroups},
        {u"@#Hardware Monitor@@1-51-100119", icon::kHardwareMonitor},
    };
    for (const auto& [key, index] : kFolders)
        if (translatedName.CompareNoCase(wq::CMultiLanguage2::Trans(key).c_str()) == 0)
            return index;
    return icon::kNone;
}

CString GetChannelLabel(const wq::CEleChannel& channel, const wq::TarselBackground& controller)
{
    CString label = channel.GetName();
    if (!controller.IsShowKeyboardCameraId() || channel.GetVantorUnit() == nullptr)
        return label;
    const wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*channel.GetVantorUnit());
    if (recorder == nullptr)
        return label;
    const unsigned number = wq::CKeyboardAssistant::GetInstance().GetCameraID(
        recorder->address.str(), recorder->streaming_port, channel.channel_id.str());
    if (number != 0) {
        CString suffix;
        suffix.Format(u" - C%03d", number);
        label += suffix;
    }
    return label;
}

} // namespace pelion::shell
