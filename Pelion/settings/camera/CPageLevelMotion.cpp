#include "Pelion/settings/camera/CPageLevelMotion.h"

#include "Pelion/settings/camera/LevelMotionResource.h"
#include "Pelion/settings/camera/MotionPageRules.h"
#include "Pelion/settings/camera/ImagePolicies.h"
#include "TarselKernel/controller/TarselBackground.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

constexpr uint32_t kLevelMotionSection = 0x10;

const LevelMotionPolicy& ToshibaLevelPolicy()
{
    // Nothing of the camera is shown or written: the page has no keys.
    static const LevelMotionPolicy policy{
        .templateId = IDD_TOSHIBA_MOTION,
        .switchBox = false,
        .lists = {{.control = IDC_LEVEL_SENSITIVITY, .label = IDC_LEVEL_SENSITIVITY_LABEL,
                   .items = {u"HIGH", u"MIDDLE", u"LOW"}}}};
    return policy;
}

const LevelMotionPolicy& PanasonicLevelPolicy()
{
    static const LevelMotionPolicy policy{
        .templateId = IDD_PANASONIC_MOTION,
        .switchKey = u"motion/enabled",
        .lists = {{.control = IDC_LEVEL_SENSITIVITY, .label = IDC_LEVEL_SENSITIVITY_LABEL, .key = u"motion/sensitivity",
                   .range = u"sensitivity"},
                  {.control = IDC_LEVEL_THRESHOLD, .label = IDC_LEVEL_THRESHOLD_LABEL, .key = u"motion/threshold",
                   .range = u"threshold"}}};
    return policy;
}

const LevelMotionPolicy& ICanTekLevelPolicy()
{
    static const LevelMotionPolicy policy{.templateId = IDD_ICANTEK_MOTION,
                                          .switchKey = u"motion/enabled"};
    return policy;
}

const LevelMotionPolicy& Samsung2LevelPolicy()
{
    // As Toshiba's: nothing of the camera is shown or written (the first generation's page sets
    // these cameras' motion detection).
    static const LevelMotionPolicy policy{
        .templateId = IDD_SAMSUNG2_MOTION,
        .lists = {{.control = IDC_LEVEL_SENSITIVITY, .label = IDC_LEVEL_SENSITIVITY_LABEL,
                   .items = {u"High", u"Medium", u"Low"}}}};
    return policy;
}

std::vector<FieldRow> LevelMotionRows(const LevelMotionPolicy& policy)
{
    std::vector<FieldRow> rows;
    if (policy.switchBox)
        rows.push_back({.control = IDC_LEVEL_ENABLE, .key = policy.switchKey, .kind = FieldKind::Check,
                        .group = kLevelMotionSection, .on = u"Y", .off = u"N"});
    else
        rows.push_back({.control = IDC_LEVEL_ON, .key = policy.switchKey, .kind = FieldKind::Radio,
                        .group = kLevelMotionSection, .on = u"Y", .off = u"N", .second = IDC_LEVEL_OFF});
    for (const LevelMotionList& list : policy.lists)
        rows.push_back({.control = list.control, .label = list.label, .key = list.key, .kind = FieldKind::List,
                        .group = kLevelMotionSection, .items = list.items, .addMissing = true});
    return rows;
}

} // namespace

namespace pelion::settings {

/** The level pages' module (LevelMotionTemplates.cpp), its templates registered on first use. */
HINSTANCE LevelMotionPagesModule();

namespace motion {

std::vector<CString> LevelRangeItems(const CString& range)
{
    const auto bounds = ProfileRange(range);
    if (!bounds)
        return {};
    return ImageRangeItems({bounds->first, bounds->second});
}

} // namespace motion

} // namespace pelion::settings

BEGIN_MESSAGE_MAP(CPageLevelMotion, CMotionPage)
END_MESSAGE_MAP()

CPageLevelMotion::CPageLevelMotion(const LevelMotionPolicy& policy, wq::TarselBackground* controller)
    : CMotionPage(policy.templateId, kLevelMotionSection, controller), m_policy(policy)
{
    UseFields(LevelMotionRows(policy));
}

CPageLevelMotion::~CPageLevelMotion() = default;

HINSTANCE CPageLevelMotion::TemplateModule() const { return LevelMotionPagesModule(); }

void CPageLevelMotion::LoadProfile()
{
    // Each load starts from nothing of the camera shown before; a model without a ready profile
    // offers no levels.
    const std::shared_ptr<wq::CCameraProfileTag> tag = motion::ProfileSection(Channel(), u"wq:motion");
    for (const LevelMotionList& list : m_policy.lists)
        if (list.range != nullptr)
            FillList(list.control, motion::LevelRangeItems(motion::ProfileValue(tag, list.range)));
}

uint32_t CPageLevelMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    // The recorder is told once the motion section holds the operator's change.
    if ((TableWritten() & kLevelMotionSection) == 0)
        return 0;
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0;
}

CPageToshibaMotion::CPageToshibaMotion(wq::TarselBackground* controller)
    : CPageLevelMotion(ToshibaLevelPolicy(), controller)
{
}

CPagePanasonicMotion::CPagePanasonicMotion(wq::TarselBackground* controller)
    : CPageLevelMotion(PanasonicLevelPolicy(), controller)
{
}

CPageiCanTekMotion::CPageiCanTekMotion(wq::TarselBackground* controller)
    : CPageLevelMotion(ICanTekLevelPolicy(), controller)
{
}

CPageSamsung2Motion::CPageSamsung2Motion(wq::TarselBackground* controller)
    : CPageLevelMotion(Samsung2LevelPolicy(), controller)
{
}
