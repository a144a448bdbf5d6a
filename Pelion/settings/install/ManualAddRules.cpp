#include "Pelion/settings/install/ManualAddRules.h"

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion::install {

using wq::CCameraUtility;
using wq::TarselUtility;

namespace {

/** The vendor list's order, with each family's bit. */
constexpr std::pair<int, const char16_t*> kManualVendorBits[] = {
    {20, u"AASSET"},  {8, u"ACTi"},     {25, u"AD"},        {29, u"Dorvo"},    {18, u"Tessar"},  {3, u"Arecont"},
    {4, u"Axis"},     {7, u"Bosch"},    {28, u"DynaColor"}, {24, u"FlexWATCH"}, {9, u"GE"},      {19, u"Hikvision"},
    {27, u"iCanTek"}, {10, u"Infinova"}, {12, u"IQeye"},    {23, u"Lilin"},    {6, u"Quiron"},   {21, u"Mobotix"},
    {17, u"Panasonic"}, {13, u"Pelco"}, {16, u"Halden"},    {14, u"Samsung"},  {26, u"Sanyo"},   {5, u"Sony"},
    {15, u"Toshiba"}, {11, u"Vivotek"}, {22, u"Zavio"},
};

constexpr ManualLayout kManualLayouts[] = {
    {u"@#Video Source:@@1-59-100325", false, true, false, false, nullptr, false, nullptr, false},
    {u"@#IP Address:@@1-59-090427", true, false, true, true, u"@#Stream Port:@@1-59-090427", true,
     u"@#Message Port:@@1-59-090427", false},
    {u"@#IP Address:@@1-59-090427", true, false, false, true, u"@#Connection Port:@@1-Manual Add Page-100410", false,
     u"@#RTSP Port:@@1-59-090427", true},
    {u"@#IP Address:@@1-59-090427", true, false, false, true, u"@#Connection Port:@@1-Manual Add Page-100410", true,
     nullptr, false},
};

bool ManualLegalId(CString text) { return TarselUtility::IsLegalIdString(text); }
bool ManualLegalPort(CString text) { return TarselUtility::IsLegalHttpPort(text); }

/** Digits only, at least one, read as a number (no more than 9 digits). */
bool ManualNumberIn(const CString& text, long low, long high)
{
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return value >= low && value <= high;
}

} // namespace

std::vector<ManualVendorEntry> ManualVendorEntries(uint32_t familyMask)
{
    std::vector<ManualVendorEntry> entries;
    if ((familyMask & 0x7u) != 0)
        entries.push_back({u"WQD", 0});
    for (const auto& [bit, text] : kManualVendorBits)
        if ((familyMask & (1u << bit)) != 0)
            entries.push_back({text, 1u << bit});
    return entries;
}

std::vector<CString> ManualMakerModels(uint32_t familyMask)
{
    std::vector<CString> models;
    if ((familyMask & 0x1u) != 0)
        models.emplace_back(u"WQD:fake");
    if ((familyMask & 0x4u) != 0)
        models.emplace_back(u"WQD:virtual");
    if ((familyMask & 0x2u) != 0)
        models.emplace_back(u"WQD:generic");
    return models;
}

ManualModelKind ManualModelKindOf(const CString& model, const CString& oem)
{
    if (CCameraUtility::IsCameraWqFake(model))
        return ManualModelKind::WqdFake;
    if (CCameraUtility::IsCameraWqVirtual(model))
        return ManualModelKind::WqdVirtual;
    if (CCameraUtility::IsCameraWqGeneric(model))
        return ManualModelKind::WqdGeneric;
    if (CCameraUtility::IsCameraInfinova(model, oem))
        return ManualModelKind::Infinova;
    if (CCameraUtility::IsCameraHikVision(model, oem))
        return ManualModelKind::HikVision;
    return ManualModelKind::IpCamera;
}

int ManualLayoutOf(ManualModelKind kind)
{
    switch (kind) {
    case ManualModelKind::WqdFake: return 0;
    case ManualModelKind::WqdVirtual: return 1;
    case ManualModelKind::WqdGeneric: return 2;
    default: return 3;
    }
}

const ManualLayout* ManualLayoutTable(int layout)
{
    if (layout < 0 || layout >= static_cast<int>(std::size(kManualLayouts)))
        return nullptr;
    return &kManualLayouts[layout];
}

ManualModelDefaults ManualDefaultsOf(ManualModelKind kind)
{
    switch (kind) {
    case ManualModelKind::WqdFake: return {nullptr, nullptr, true, true, false};
    case ManualModelKind::WqdVirtual: return {u"60002", u"60003", false, false, false};
    case ManualModelKind::WqdGeneric: return {u"", u"554", true, false, false};
    case ManualModelKind::Infinova: return {u"80", nullptr, true, true, true};
    case ManualModelKind::HikVision: return {u"8000", nullptr, true, false, false};
    case ManualModelKind::IpCamera: break;
    }
    return {u"80", nullptr, true, false, false};
}

bool ManualChannelIdLegal(const CString& text)
{
    const int colon = text.Find(u':');
    if (colon < 0)
        return false;
    return ManualNumberIn(text.Left(colon), 1, 256) && ManualNumberIn(text.Mid(colon + 1), 0, 2);
}

CString ManualInputFailure(const ManualInput& in)
{
    switch (in.kind) {
    case ManualModelKind::WqdFake:
        return in.filePath.IsEmpty() ? CString(u"@#Please input ava path!@@2-59-090219") : CString();
    case ManualModelKind::WqdVirtual:
        if (in.ipBlank)
            return u"@#Please input IP!@@2-59-090219";
        if (!ManualLegalId(in.account))
            return u"@#Account is illegal!@@2-59-090219";
        if (!ManualLegalId(in.password))
            return u"@#Password is illegal!@@2-59-090219";
        if (!ManualLegalPort(in.connectionPort))
            return u"@#Stream Port is illegal!@@2-59-090427";
        if (!ManualLegalPort(in.messagePort))
            return u"@#Message Port is illegal!@@2-59-090427";
        if (!ManualChannelIdLegal(in.channelId))
            return u"@#Channel ID is illegal!@@2-59-090602";
        return {};
    case ManualModelKind::WqdGeneric:
        if (!ManualLegalId(in.account))
            return u"@#Account is illegal!@@2-59-090219";
        if (!ManualLegalId(in.password))
            return u"@#Password is illegal!@@2-59-090219";
        if (!ManualLegalPort(in.messagePort))
            return u"@#RTSP Port is illegal!@@2-59-090427";
        return {};
    case ManualModelKind::Infinova:
        if (in.ipBlank)
            return u"@#Please input IP!@@2-59-090323";
        if (!ManualLegalPort(in.connectionPort))
            return u"@#Connection Port is illegal!@@1-Manual Add Page-100410";
        return {};
    case ManualModelKind::HikVision:
    case ManualModelKind::IpCamera: break;
    }
    if (in.ipBlank)
        return u"@#Please input IP!@@2-59-090219";
    if (!ManualLegalId(in.account))
        return u"@#Account is illegal!@@2-59-090219";
    if (!ManualLegalId(in.password))
        return u"@#Password is illegal!@@2-59-090219";
    if (!ManualLegalPort(in.connectionPort))
        return u"@#Connection Port is illegal!@@1-Manual Add Page-100410";
    return {};
}

CString ManualEntriesFailure(const std::vector<FoundCameraInfo>& cameras, CString (*translate)(const WCHAR*))
{
    const auto told = [&](const char16_t* key, size_t n) {
        CString text;
        text.Format(translate(key), static_cast<int>(n));
        return text;
    };
    constexpr const char16_t* account = u"@#[List %d]: Account is illegal!@@2-59-090219";
    constexpr const char16_t* password = u"@#[List %d]: Password is illegal!@@2-59-090219";
    constexpr const char16_t* connection = u"@#[List %d]: Connection Port is illegal!@@1-Manual Add Page-100410";
    for (size_t i = 0; i < cameras.size(); ++i) {
        const FoundCameraInfo& c = cameras[i];
        const size_t n = i + 1;
        // Infinova is told by the model alone: a listed camera keeps no OEM text for it.
        switch (ManualModelKindOf(c.model, CString())) {
        case ManualModelKind::WqdFake: continue;
        case ManualModelKind::WqdVirtual:
            if (!ManualLegalId(c.loginId))
                return told(account, n);
            if (!ManualLegalId(c.password))
                return told(password, n);
            if (!ManualLegalPort(c.streamPort))
                return told(u"@#[List %d]: Stream Port is illegal!@@2-59-090427", n);
            if (!ManualLegalPort(c.messagePort))
                return told(u"@#[List %d]: Message Port is illegal!@@2-59-090427", n);
            continue;
        case ManualModelKind::WqdGeneric:
            if (!ManualLegalId(c.loginId))
                return told(account, n);
            if (!ManualLegalId(c.password))
                return told(password, n);
            if (!ManualLegalPort(c.rtspPort))
                return told(u"@#[List %d]: RTSP Port is illegal!@@2-59-090427", n);
            continue;
        case ManualModelKind::Infinova:
            if (!ManualLegalPort(c.connectionPort))
                return told(connection, n);
            continue;
        case ManualModelKind::HikVision:
        case ManualModelKind::IpCamera: break;
        }
        if (!ManualLegalId(c.loginId))
            return told(account, n);
        if (!ManualLegalId(c.password))
            return told(password, n);
        if (!ManualLegalPort(c.connectionPort))
            return told(connection, n);
    }
    return {};
}

} // namespace pelion::install
