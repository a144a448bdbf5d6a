#include "Pelion/settings/camera/video/CPageWqFakeBasic.h"

#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls2.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kFakeEditChange = 0x0300; // EN_CHANGE

RecordingControls FakeRecordingControls()
{
    RecordingControls controls;
    controls.channelId = IDC_FAKE_CHANNEL_ID;
    controls.name = IDC_FAKE_NAME;
    controls.nameLabel = IDC_FAKE_NAME_LABEL;
    controls.enableChannel = 0;
    return controls;
}

void FakeEnable(CWnd& page, int id, bool enable)
{
    if (CWnd* control = page.GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

CString FakeText(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageWqFakeBasic, CCameraPage)
END_MESSAGE_MAP()

CPageWqFakeBasic::CPageWqFakeBasic(wq::TarselBackground* controller)
    : CCameraPage(IDD_FAKE_BASIC, 0xFFFFFFFFu, controller, {.placeholder = 2058, .link = 0, .status = 2224}),
      m_block(*this, u"@#%s secs@@1-14-090219", FakeRecordingControls())
{
    for (auto& source : m_sources)
        source = std::make_unique<CXTBrowseEdit>();
}

CPageWqFakeBasic::~CPageWqFakeBasic() = default;

HINSTANCE CPageWqFakeBasic::TemplateModule() const { return VideoPagesModuleD(); }

BOOL CPageWqFakeBasic::OnInitDialog()
{
    CCameraPage::OnInitDialog();
    m_block.Attach();
    for (size_t i = 0; i < m_sources.size(); ++i) {
        m_sources[i]->SubclassDlgItem(kSources[i], this);
        m_sources[i]->Initialize(this, BES_XT_CHOOSEFILE);
        m_sources[i]->SetDlgFilter(u"AVA (*.ava)|*.ava|AVI (*.avi)|*.avi||");
    }
    for (size_t i = 0; i < 3; ++i)
        for (const int picker : {kStarts[i], kEnds[i]})
            if (CWnd* control = GetDlgItem(picker))
                control->SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(u"yyy'-'MM'-'dd ' ' HH':'mm':'ss"));
    return TRUE;
}

CString CPageWqFakeBasic::PickerSeconds(int picker) const
{
    SYSTEMTIME local{};
    const CWnd* control = GetDlgItem(picker);
    if (control == nullptr ||
        const_cast<CWnd*>(control)->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&local)) != GDT_VALID)
        return CString();
    return FakeSecondsOf(local);
}

void CPageWqFakeBasic::ShowPickerSeconds(int picker, const CString& seconds)
{
    SYSTEMTIME local{};
    CWnd* control = GetDlgItem(picker);
    if (control != nullptr && FakeLocalTimeOf(seconds, local))
        control->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
}

void CPageWqFakeBasic::OnLoadChannel(wq::CEleChannel& channel)
{
    m_filling = true;
    m_block.Load(channel, IsEditable() != FALSE);
    SetDlgItemText(IDC_FAKE_MODEL, channel.vmodel);
    for (const int source : kSources)
        SetDlgItemText(source, u"");
    if (const auto* fake = dynamic_cast<const wq::CEleChannelWqFake*>(&channel)) {
        const std::array<FakeSource, 3> sources = FakeSourcesOf(fake->streams);
        for (size_t i = 0; i < sources.size(); ++i) {
            SetDlgItemText(kSources[i], sources[i].path);
            // The file's own times first, then the stored ones over them.
            OnVideoSourceChange(static_cast<int>(i));
            if (!sources[i].path.IsEmpty()) {
                ShowPickerSeconds(kStarts[i], sources[i].begin);
                ShowPickerSeconds(kEnds[i], sources[i].end);
            }
        }
    } else {
        for (int i = 0; i < 3; ++i)
            OnVideoSourceChange(i);
    }
    m_filling = false;
    // The save writes against the camera as shown now.
    m_loadedChannel = wq::CElementBase::CloneAs(channel);
}

void CPageWqFakeBasic::OnVideoSourceChange(int source)
{
    CString path = FakeText(*this, kSources[source]);
    const bool on = !path.IsEmpty();
    for (const int picker : {kStarts[source], kEnds[source]})
        if (CWnd* control = GetDlgItem(picker))
            control->EnableWindow(on && IsEditable() != FALSE ? TRUE : FALSE);
    if (!on)
        return;
    CTime first, last;
    if (!wq::TarselUtility::GetAvaFileStartEndTime(path, first, last))
        return; // not a recording the library reads (an AVI file, a missing one): the times stay
    CString text;
    text.Format(u"%lld", static_cast<long long>(first.GetTime()));
    ShowPickerSeconds(kStarts[source], text);
    text.Format(u"%lld", static_cast<long long>(last.GetTime()));
    ShowPickerSeconds(kEnds[source], text);
}

bool CPageWqFakeBasic::OnValidatePage()
{
    if (!m_block.Validate())
        return false;
    // A source that would end before it starts plays nothing: refused, naming its start.
    for (int i = 0; i < 3; ++i)
        if (!FakeText(*this, kSources[i]).IsEmpty() && !FakeTimesInOrder(PickerSeconds(kStarts[i]), PickerSeconds(kEnds[i])))
            return ReportIllegalValue(kStartLabels[i]) != FALSE;
    for (const int source : kSources)
        if (!FakeText(*this, source).IsEmpty())
            return true;
    wq::_MessageBox::Show(this, wq::ele::Tr(u"@#Please select at least one video source!@@2-14-090219").GetString());
    return false;
}

uint32_t CPageWqFakeBasic::OnSaveChannel(wq::CEleChannel& channel)
{
    // The sources are written against the camera as the page loaded it: a source left as shown
    // keeps what the camera holds now (another client's change the channel caught up with).
    WriteAgainstLoaded(
        channel, [&] { return m_block.Save(channel); },
        [&] {
            auto* fake = dynamic_cast<wq::CEleChannelWqFake*>(&channel);
            if (fake == nullptr)
                return 0u;
            std::array<FakeSource, 3> sources;
            for (size_t i = 0; i < sources.size(); ++i)
                sources[i] = {FakeText(*this, kSources[i]), PickerSeconds(kStarts[i]), PickerSeconds(kEnds[i])};
            std::vector<wq::CEleChannelWqFake_CameraStream> streams = FakeStreamsOf(sources);
            // A source shown as loaded is the camera's own stream, with all it holds.
            for (wq::CEleChannelWqFake_CameraStream& stream : streams)
                for (const wq::CEleChannelWqFake_CameraStream& held : fake->streams)
                    if (held.id == stream.id && held.ava_path == stream.ava_path &&
                        held.begin_time == stream.begin_time && held.end_time == stream.end_time)
                        stream = held;
            fake->streams = std::move(streams);
            return 0u;
        });
    // The simulated camera is written whole: the recorder takes all of it in one request.
    return 0xFFFFFFFFu;
}

void CPageWqFakeBasic::EnableControls(BOOL editable)
{
    CCameraPage::EnableControls(editable);
    m_block.Enable(editable != FALSE);
    FakeEnable(*this, IDC_FAKE_MODEL, false);
    for (int i = 0; i < 3; ++i) {
        FakeEnable(*this, kSources[i], editable != FALSE);
        const bool on = editable != FALSE && !FakeText(*this, kSources[i]).IsEmpty();
        FakeEnable(*this, kStarts[i], on);
        FakeEnable(*this, kEnds[i], on);
    }
}

void CPageWqFakeBasic::RefreshSchedule() { m_block.Refresh(Channel(), IsEditable() != FALSE); }

BOOL CPageWqFakeBasic::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (!m_filling) {
        if (m_block.OnCommand(wParam))
            return TRUE;
        for (int i = 0; i < 3; ++i)
            if (id == kSources[i] && HIWORD(wParam) == kFakeEditChange) {
                OnVideoSourceChange(i);
                MarkModified();
                return TRUE;
            }
    }
    return CCameraPage::OnCommand(wParam, lParam);
}

BOOL CPageWqFakeBasic::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == DTN_DATETIMECHANGE && !m_filling) {
        for (int i = 0; i < 3; ++i)
            if (static_cast<int>(header->idFrom) == kStarts[i] || static_cast<int>(header->idFrom) == kEnds[i]) {
                MarkModified();
                if (result != nullptr)
                    *result = 0;
                return TRUE;
            }
    }
    return CCameraPage::OnNotify(wParam, lParam, result);
}
