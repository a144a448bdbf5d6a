#include "Pelion/alarm/wizard/CDlgAlarmPopupConfig.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/app/view/CMapOperation.h"
#include "platform/mfc/FrameWnd.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/VideoPopupPattern.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/shell/trees/CTipTreeCtrl.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "xutil/wq_namespace.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

namespace {

constexpr UINT kTabsId = 2106;
constexpr UINT kToolBarId = 2108;
constexpr UINT kPatternId = 2109;
/** The tool bar's command that shows the pattern in its live display mode. */
constexpr UINT kDisplayModeCommand = 20050;

/** A pop-up shows something only when one of its viewers holds a channel or a map. */
bool ShowsSomething(const PatternInfo& pattern)
{
    const size_t blocks = pattern.BlockCount();
    for (size_t i = 0; i < blocks && i < pattern.viewers.size(); ++i)
        if (pattern.viewers[i].GetViewerType() != ViewerInfo::kTypeNone)
            return true;
    return false;
}

/** The program's map handler: the main view of its main window, when that view handles maps. */
CMapOperation* ProgramMapHost()
{
    CWnd* main = AfxGetMainWnd();
    return dynamic_cast<CMapOperation*>(main != nullptr ? main->GetDlgItem(AFX_IDW_PANE_FIRST) : nullptr);
}

/** The stored layout as a document the reader takes: a bare element is wrapped in a message
 *  body that binds its prefix. */
std::u16string AsDocument(const CString& layout)
{
    if (layout.Find(u"wq:msgbody") >= 0)
        return layout.str();
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><wq:msgbody xmlns:wq=\"" +
           std::u16string(CString(wq::kMessageNamespaceUri).str()) + u"\">" + layout.str() + u"</wq:msgbody>";
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAlarmPopupConfig, CWqdDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgAlarmPopupConfig::CDlgAlarmPopupConfig(wq::CVantorUnit* unit, CWnd* parent, wq::TarselBackground* controller)
    : CWqdDialog(IDD_ALARM_POPUP_CONFIG, parent), m_unit(unit),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance())
{
}

CDlgAlarmPopupConfig::~CDlgAlarmPopupConfig() = default;

INT_PTR CDlgAlarmPopupConfig::DoModal()
{
    WizardResources resources;
    return CWqdDialog::DoModal();
}

BOOL CDlgAlarmPopupConfig::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);

    // The two trees in tabs over the left frame.
    CWnd* left = GetDlgItem(IDC_POPUP_TREE_FRAME);
    CRect area;
    left->GetWindowRect(&area);
    ScreenToClient(&area);
    left->ShowWindow(SW_HIDE);
    m_tabs = std::make_unique<CWqdTabControl>();
    m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, this, kTabsId);
    m_cameraTree = std::make_unique<CTipTreeCtrl>(m_controller);
    m_mapTree = std::make_unique<CTipTreeCtrl>(m_controller);
    const DWORD treeStyle = WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    const CRect page = m_tabs->GetClientArea();
    m_cameraTree->Create(treeStyle, page, m_tabs.get(), IDC_POPUP_TREE);
    m_mapTree->Create(treeStyle, page, m_tabs.get(), IDC_POPUP_TREE);
    for (CTipTreeCtrl* tree : {m_cameraTree.get(), m_mapTree.get()})
        tree->SetBkColor(GetSysColor(COLOR_BTNFACE));
    m_tabs->InsertItem(0, Trans(u"@#Channels@@1-6-090219"), m_cameraTree->GetSafeHwnd());
    m_tabs->InsertItem(1, Trans(u"@#Maps@@1-6-090219"), m_mapTree->GetSafeHwnd());
    m_tabs->SetCurSel(0);

    // The pattern under its tool bar in the right frame; the bar's first pixels lie left of it.
    CWnd* right = GetDlgItem(IDC_POPUP_PATTERN_FRAME);
    right->GetWindowRect(&area);
    ScreenToClient(&area);
    right->ShowWindow(SW_HIDE);
    const wq::CGuiProfiler* profile = wq::CGuiProfiler::GetInstance();
    const size_t viewers = profile->getAlarmPopupCreatorViewerNumber();
    m_pattern = std::make_unique<CPatternWnd>(uint32_t(viewers), profile->getDefaultPatternLayout().str(), true);
    m_pattern->CreatePattern(CRect(area.left, area.top + kToolBarHeight, area.right, area.bottom), this, kPatternId);
    m_toolBar = std::make_unique<CPatternCtrlWnd>();
    m_toolBar->CreateBar(CRect(area.left - kToolBarOverhang, area.top, area.right, area.top + kToolBarHeight), this,
                         kToolBarId);
    m_toolBar->SetPatternWnd(m_pattern.get());
    m_toolBar->HideButtons(true);
    m_toolBar->SendMessage(WM_COMMAND, kDisplayModeCommand, 0);
    // A map placed in a viewer resolves and opens its items as the main view's maps do, and its
    // channels can be dragged into the other viewers; each viewer offers live or playback.
    m_pattern->SetMapHost(ProgramMapHost());
    m_pattern->SetMapLinksActive(true);
    m_pattern->EnableTypeSelector(true);

    // What can be dragged in: the recorder's cameras, and the maps.
    if (m_controller != nullptr) {
        if (m_unit != nullptr)
            m_cameraTree->RebuildFromNode(wq::TarselBackground::ChannelNode(*m_unit), false);
        if (m_controller->IsMultiNvr())
            m_mapTree->AddRootItem();
        m_mapTree->RebuildFromNode(m_controller->GetMapWrapper(), false);
        CString seconds;
        if (wq::ConfigPelion* config = m_controller->GetPelionConfig())
            config->general.Lookup(u"autotolive", seconds);
        m_pattern->CreateAutoToLiveTimer();
        m_pattern->SetAutoToLiveInterval(wq::pattern::ReadInt(seconds.str()));
    }

    if (!m_layout.IsEmpty()) {
        PatternInfo pattern = ParseVideoPopupPattern(AsDocument(m_layout), viewers);
        const wq::CEleVantor* recorder = m_unit != nullptr ? wq::TarselBackground::RecorderOf(*m_unit) : nullptr;
        if (recorder != nullptr)
            pattern.SetAddressForAll(recorder->address.str(), recorder->streaming_port);
        m_pattern->SetPattern(pattern);
    }
    return TRUE;
}

void CDlgAlarmPopupConfig::OnOK()
{
    const PatternInfo pattern = m_pattern->CopyPattern();
    if (!ShowsSomething(pattern)) {
        wq::_MessageBox::Show(this, Trans(u"@#Empty Pattern@@2-6-090219"));
        return;
    }
    // Read from the starting text, so that values left alone keep the form the rule stored.
    m_layout = CString(VideoPopupPatternToXml(pattern, m_layout.IsEmpty() ? std::u16string() : AsDocument(m_layout)));
    EndDialog(IDOK);
}

void CDlgAlarmPopupConfig::OnDestroy()
{
    if (m_toolBar)
        m_toolBar->SetPatternWnd(nullptr);
    CWqdDialog::OnDestroy();
}
