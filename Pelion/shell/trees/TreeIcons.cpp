/*
 * Chooses the picture index and label for the items of the element trees, and owns the one image
 * list they share. The indices returned here are positions in TreeIconFileList, so the numbers in
 * this code and the order of that list must change together. The list is filled on the first call
 * of TreeIconImages and can be read again through ReloadTreeIconImages; the index functions only
 * look at an element's present state, so a caller has to ask again after that state changes.
 */
#include "Pelion/shell/trees/TreeIcons.h"

#include "Pelion/shell/trees/TreeIconList.h"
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

namespace pelion::shell {

namespace {

// A missing attribute counts as no.
bool IsYes(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    return channel.state_attributes.Lookup(key, value) && value.CompareNoCase(u"Y") == 0;
}

// An unknown family name falls back to the first family, "fix", at 23.
int FamilyFirst(const char16_t* name)
{
    for (const TreeCameraFamily& family : kTreeCameraFamilies)
        if (std::u16string_view(name) == CString(family.name).str())
            return family.first;
    return kTreeCameraFamilies[0].first;
}

bool HasSetting(const wq::CEleDIO& point, const WCHAR* key, const WCHAR* value)
{
    return point.GetSetting(key).Compare(value) == 0;
}

} // namespace

std::vector<std::u16string> TreeIconFiles()
{
    std::vector<std::u16string> files;
    for (const TreeIconFile& file : TreeIconFileList())
        files.push_back(CString(file.name.c_str()).str());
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

// While the list still has no handle, each call tries to read the files again.
CImageList& TreeIconImages()
{
    CImageList& images = TreeIconList();
    if (images.GetSafeHandle() == nullptr)
        ReloadTreeIconImages();
    return images;
}

void ReloadTreeIconImages()
{
    // Counts attempts, whether made by the first use or by an explicit reload, and counts them
    // before the outcome is known.
    ++g_treeIconReads;
    pelion::LoadFileImages(TreeIconList(), wq::TarselUtility::GetPelionTreeIconPath(), TreeIconFiles(), kTreeIconSize,
                           RGB(255, 0, 255));
}

int TreeIconImageReads() { return g_treeIconReads; }

int GetUnitIconIndex(const wq::CEleVantor& recorder)
{
    // A connected recorder wins over a pending log-on, and a recorder without a unit shows as
    // offline.
    const wq::CVantorUnit* unit = recorder.GetVantorUnit();
    if (unit != nullptr && unit->IsVantorConnected())
        return icon::kRecorder;
    // The unit keeps its log-on failure in the log-on-pending flag until the failure is handled.
    if (unit != nullptr && unit->m_logonPending)
        return icon::kRecorderLogonFailed;
    return icon::kRecorderOffline;
}

// 16 is alarm_child_node.bmp and 17 its "-d" variant.
int GetAlarmRuleIconIndex(const wq::CEleAlarmRule& rule) { return rule.enabled ? 16 : 17; }

int GetVolumeIconIndex(const wq::CEleVolume& volume)
{
    // Enabled volumes start at 5 and all others at 8, each in the order normal, warning, damaged.
    // An enabled volume with a warning gives 5 + 1 = 6, a disabled damaged one 8 + 2 = 10. An
    // unknown status shows as normal.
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
        // The disconnect picture comes first, so a set m_flag hides both the alarm and the active
        // state.
        if (point.m_flag)
            return 59;
        if (point.m_alarmCount > 0)
            return inactive ? 58 : 57;
        return inactive ? 56 : 55;
    }
    // Outputs have no alarm pictures, so their alarm count is not consulted.
    if (point.m_flag)
        return 62;
    return inactive ? 61 : 60;
}

int GetChannelIconIndex(const wq::CEleChannel& channel)
{
    const WCHAR* model = channel.vmodel.GetString();
    const bool ptz = IsYes(channel, u"with.ptz");
    const char16_t* family = nullptr;
    // The order matters: a sub-channel keeps its own family even when its model is HD, and the
    // panoramic models are picked out before PTZ is considered.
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
    // Each family has six pictures: three states in steps of 2, each with alarm first. Without
    // video the recording flag is ignored. A PTZ camera that records without alarm gives 29 + 2 +
    // 1 = 32, ptz-rec-nal.bmp.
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
    // The name is compared with the translations of the keys, not with the keys, so it has to be
    // in the language that Trans returns at this moment.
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
    // Zero means no number to show. %03d pads to at least three digits: 7 gives " - C007", 1234
    // gives " - C1234".
    if (number != 0) {
        CString suffix;
        suffix.Format(u" - C%03d", number);
        label += suffix;
    }
    return label;
}

} // namespace pelion::shell
