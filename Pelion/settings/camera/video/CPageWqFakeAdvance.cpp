#include "Pelion/settings/camera/video/CPageWqFakeAdvance.h"

#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kAdvanceClicked = 0;         // BN_CLICKED
constexpr WORD kAdvanceEditChange = 0x0300; // EN_CHANGE

CString AdvanceText(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageWqFakeAdvance, CCameraPage)
END_MESSAGE_MAP()

CPageWqFakeAdvance::CPageWqFakeAdvance(wq::TarselBackground* controller)
    : CCameraPage(IDD_FAKE_ADVANCE, 0xFFFFFFFFu, controller, {.placeholder = 0, .link = 0, .status = 0})
{
}

CPageWqFakeAdvance::~CPageWqFakeAdvance() = default;

HINSTANCE CPageWqFakeAdvance::TemplateModule() const { return VideoPagesModuleD(); }

void CPageWqFakeAdvance::FollowBox(int row)
{
    if (CWnd* edit = GetDlgItem(kPeriods[row]))
        edit->EnableWindow(IsEditable() != FALSE && IsDlgButtonChecked(kBoxes[row]) != 0 ? TRUE : FALSE);
}

void CPageWqFakeAdvance::OnLoadChannel(wq::CEleChannel& channel)
{
    const auto* fake = dynamic_cast<const wq::CEleChannelWqFake*>(&channel);
    if (fake == nullptr)
        return;
    const std::vector<FakeAlarmRow>& rows = FakeAlarmRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        CString period, enabled;
        fake->misc.Lookup(rows[i].periodKey, period);
        fake->misc.Lookup(rows[i].enableKey, enabled);
        SetDlgItemText(kPeriods[i], period);
        CheckDlgButton(kBoxes[i], enabled.CompareNoCase(u"Y") == 0 ? BST_CHECKED : BST_UNCHECKED);
        FollowBox(static_cast<int>(i));
    }
    // The save writes against the camera as shown now.
    m_loadedChannel = wq::CElementBase::CloneAs(channel);
}

bool CPageWqFakeAdvance::OnValidatePage()
{
    const std::vector<FakeAlarmRow>& rows = FakeAlarmRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const FakePeriod check =
            CheckFakePeriod(IsDlgButtonChecked(kBoxes[i]) != 0, AdvanceText(*this, kPeriods[i]), rows[i].minimum);
        if (check == FakePeriod::Refused)
            return ReportIllegalValue(kBoxes[i]) != FALSE;
        if (check == FakePeriod::Replaced) {
            CString minimum;
            minimum.Format(u"%d", rows[i].minimum);
            SetDlgItemText(kPeriods[i], minimum);
        }
    }
    return true;
}

uint32_t CPageWqFakeAdvance::OnSaveChannel(wq::CEleChannel& channel)
{
    // Written against the camera as the page loaded it: a value left as shown keeps what the
    // camera holds now (another client's change the channel caught up with).
    WriteAgainstLoaded(channel, nullptr, [&] {
        if (auto* fake = dynamic_cast<wq::CEleChannelWqFake*>(&channel)) {
            const std::vector<FakeAlarmRow>& rows = FakeAlarmRows();
            for (size_t i = 0; i < rows.size(); ++i) {
                CString period, enabled;
                fake->misc.Lookup(rows[i].periodKey, period);
                fake->misc.Lookup(rows[i].enableKey, enabled);
                // A value that shows as the camera holds it stays as it holds it ("y" is ticked).
                const CString shownPeriod = AdvanceText(*this, kPeriods[i]);
                if (shownPeriod != period)
                    fake->misc[rows[i].periodKey] = shownPeriod;
                const bool ticked = IsDlgButtonChecked(kBoxes[i]) != 0;
                if (ticked != (enabled.CompareNoCase(u"Y") == 0))
                    fake->misc[rows[i].enableKey] = ticked ? u"Y" : u"N";
            }
        }
        return 0u;
    });
    // The simulated camera is written whole.
    return 0xFFFFFFFFu;
}

void CPageWqFakeAdvance::EnableControls(BOOL editable)
{
    CCameraPage::EnableControls(editable);
    for (int i = 0; i < 3; ++i) {
        if (CWnd* box = GetDlgItem(kBoxes[i]))
            box->EnableWindow(editable);
        FollowBox(i);
    }
}

BOOL CPageWqFakeAdvance::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    for (int i = 0; i < 3; ++i) {
        if (id == kBoxes[i] && code == kAdvanceClicked) {
            FollowBox(i);
            MarkModified();
            return TRUE;
        }
        if (id == kPeriods[i] && code == kAdvanceEditChange) {
            MarkModified();
            return CCameraPage::OnCommand(wParam, lParam);
        }
    }
    return CCameraPage::OnCommand(wParam, lParam);
}
