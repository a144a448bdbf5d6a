// The pipeline's signal headers come before the window layer's Qt-based ones.
#include "Pelion/viewer/window/CViewerWndSmartSearch.h"

#include "Pelion/event/objsearch/CMissingObjSearch.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/helpers/SearchPickers.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/event/objsearch/CDlgSearchCondition.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "Pelion/shell/tabs/CMyTabControl.h"
#include "Pelion/shell/trees/TreeMessages.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/afx/AfxTime.h"
#include "platform/codec/VideoData.h"
#include "xutil/domain.h"

#include <algorithm>
#include <cstring>

using namespace pelion::event::res;

// Windows returns the same number for the same string in every RegisterWindowMessageW call. Queue
// also compares its argument with the first of these values to pick the deque, so a new kind of
// find needs its own branch there as well as a message map entry.
const UINT WQ_MSG_MISSING_OBJECT_DETECTED = RegisterWindowMessageW(u"WQ_MSG_MISSING_OBJECT_DETECTED");
const UINT WQ_MSG_FOREIGN_OBJECT_DETECTED = RegisterWindowMessageW(u"WQ_MSG_FOREIGN_OBJECT_DETECTED");

namespace {

/** The end of a search reached the window (wParam 1: it ran to the end of its range). */
const UINT kSearchStateMessage = RegisterWindowMessageW(u"WQ_MSG_OBJECT_SEARCH_STATE");

// Writes four bytes, lowest first, whatever the byte order of the machine: 0x01020304 at offset 2
// becomes 04 03 02 01 in out[2] to out[5]. The vector must already reach at + 4, because nothing
// here grows it.
void PutLe(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

/** The bytes a find's picture holds while it waits for the window. */
size_t PictureBytes(const UMC::VideoData& picture)
{
    // Queue adds this figure and Report takes it off again, so both must use the same formula for
    // m_pendingBytes to balance. It counts the source pitch with its padding, not the size of the
    // finished BMP, and a negative height counts as zero.
    return size_t(picture.GetPlanePitch(0)) * size_t(std::max(0, picture.GetHeight()));
}

} // namespace

namespace pelion::event {

// Builds the file in one zeroed buffer: a 14-byte file header, a 40-byte info header, then the
// rows. Header fields that are not written stay zero, which for the compression field means plain
// uncompressed pixels.
std::vector<uint8_t> DetectionBitmap(const UMC::VideoData& picture)
{
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    const uint8_t* pixels = picture.GetPlanePointer(0);
    if (picture.GetColorFormat() != UMC::RGB24 || pixels == nullptr || w <= 0 || h <= 0)
        return {};
    const size_t row = size_t(w) * 3;
    // For a picture 5 pixels wide and 2 high, row is 15, stride is (15 + 3) & ~3 = 16, image is 32
    // and the whole file is 86 bytes. A width of 4 gives a row of 12, which needs no padding.
    const size_t stride = (row + 3) & ~size_t(3); // rows of a BMP end on four-byte boundaries
    const size_t image = stride * size_t(h);
    std::vector<uint8_t> out(54 + image, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLe(out, 2, uint32_t(out.size()));
    PutLe(out, 10, 54);
    PutLe(out, 14, 40);
    PutLe(out, 18, uint32_t(w));
    PutLe(out, 22, uint32_t(-h)); // negative: the first row is the top row
    out[26] = 1;
    out[28] = 24;
    PutLe(out, 34, uint32_t(image));
    const size_t pitch = picture.GetPlanePitch(0);
    // The rows are copied one at a time because the source pitch and the BMP stride can differ.
    // Only the row bytes are taken, so the padding in the file stays zero.
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(out.data() + 54 + size_t(y) * stride, pixels + size_t(y) * pitch, row);
    return out;
}

} // namespace pelion::event

// WM_CLOSE goes to an empty handler, and OnOK and OnCancel are empty too, so Enter, Esc or a close
// message does not end this child dialog. It goes away through DestroyWindow.
BEGIN_MESSAGE_MAP(CMissingObjSearch, CWqdDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_CBN_SELCHANGE(IDC_OBJECT_RECORDER, &CMissingObjSearch::OnRecorderChanged)
    ON_CBN_SELCHANGE(IDC_OBJECT_CAMERA, &CMissingObjSearch::OnCameraChanged)
    ON_BN_CLICKED(IDC_OBJECT_SETUP, &CMissingObjSearch::OnSetupClicked)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_SEARCH, &CMissingObjSearch::OnSearchButton)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_NEXT, &CMissingObjSearch::OnNextButton)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_STOP, &CMissingObjSearch::OnStopButton)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_RESET, &CMissingObjSearch::OnResetButton)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, &CMissingObjSearch::OnChannelNodeUpdate)
    ON_REGISTERED_MESSAGE(WQ_MSG_MISSING_OBJECT_DETECTED, &CMissingObjSearch::OnMissingObjectDetected)
    ON_REGISTERED_MESSAGE(WQ_MSG_FOREIGN_OBJECT_DETECTED, &CMissingObjSearch::OnForeignObjectDetected)
    ON_REGISTERED_MESSAGE(kSearchStateMessage, &CMissingObjSearch::OnSearchStateMessage)
END_MESSAGE_MAP()

CMissingObjSearch::CMissingObjSearch(int mode, CWnd* parent, wq::TarselBackground* kernel)
    : EventDialog(IDD_OBJECT_SEARCH, parent), m_kernel(kernel), m_mode(mode),
      m_viewer(std::make_shared<CViewerWndSmartSearch>(&m_info)), m_setup(std::make_unique<CButtonST>()),
      m_runSetup([](CDlgSearchCondition& setup) { return setup.DoModal(); })
{
}

// The window is destroyed here, while the members still exist, because OnDestroy uses the viewer
// and the kernel. Clearing m_window first stops pipeline threads from posting to a window that is
// about to go.
CMissingObjSearch::~CMissingObjSearch()
{
    m_window = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// The process's controller is looked up at the first use, not in the constructor, and kept from
// then on.
wq::TarselBackground& CMissingObjSearch::Kernel()
{
    if (m_kernel == nullptr)
        m_kernel = wq::TarselBackground::GetInstance();
    return *m_kernel;
}

BOOL CMissingObjSearch::Create(CWnd* parent) { return EventDialog::Create(IDD_OBJECT_SEARCH, parent); }

// The control members have no window until this has run inside the base OnInitDialog. Code that
// can be called earlier, such as SetSearchButton, has to test for that.
void CMissingObjSearch::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OBJECT_RECORDER, m_recorders);
    DDX_Control(dx, IDC_OBJECT_CAMERA, m_cameras);
    DDX_Control(dx, IDC_OBJECT_FROM, m_from);
    DDX_Control(dx, IDC_OBJECT_TO, m_to);
}

BOOL CMissingObjSearch::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    // The thread id and the window handle are set before any viewer signal is connected, since
    // OnSearchState and Queue read them from whichever thread the signal arrives on.
    m_windowThread = std::this_thread::get_id();
    m_window = GetSafeHwnd();

    // The frame control only marks the place: its screen rectangle is turned into client
    // coordinates for the viewer. The test for an existing viewer window also keeps the signals
    // from being connected a second time, which would report each find twice.
    if (CWnd* frame = GetDlgItem(IDC_VIEWER_FRAME); frame != nullptr && m_viewer->GetSafeHwnd() == nullptr) {
        CRect place;
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
        m_viewer->CreateViewer(place, this, 0);
        m_viewer->ShowWindow(SW_SHOW);
        // The mode is fixed for the life of the dialog, so just one of the two find signals is
        // connected and just one of the two deques fills.
        if (m_mode == kMissingObject)
            m_viewer->signal_missingObject.connect(
                [this](double time, const wq::EventSerializer::ivs_missing_object_t&,
                       std::shared_ptr<const UMC::VideoData> picture) { OnMissingObject(time, std::move(picture)); });
        else
            m_viewer->signal_foreignObject.connect(
                [this](double begin, double end, std::shared_ptr<const UMC::VideoData> picture) {
                    OnForeignObject(begin, end, std::move(picture));
                });
        m_viewer->signal_searchEnded.connect([this](bool finished) { OnSearchState(finished); });
    }

    pelion::event::SetupSearchPicker(m_from);
    pelion::event::SetupSearchPicker(m_to);

    // The setup button has to be attached before RefreshRecorders, which reaches RefreshCameras
    // and enables or disables that button.
    m_setup->SubclassDlgItem(IDC_OBJECT_SETUP, this);
    const CString folder = wq::TarselUtility::GetPelionTreeIconPath();
    m_setup->SetBitmaps(folder + u"setup-o.bmp", folder + u"setup-n.bmp", folder + u"setup-c.bmp",
                        folder + u"setup-d.bmp");
    m_setup->SetTooltipText(pelion::Trans(u"@#Setup@@1-77-090429").GetString());

    RefreshRecorders();
    Reset();
    // A form made on a tab page that is not shown opens its camera when it is shown, so that the
    // hidden search pages of the side tabs keep no stream open.
    if (IsWindowVisible())
        OpenSelectedCamera();
    Kernel().RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE);
    return TRUE;
}

void CMissingObjSearch::OnDestroy()
{
    // Cleared first, so that finds arriving during the teardown are no longer posted to this
    // window.
    m_window = nullptr;
    // The member is tested instead of calling Kernel(), which would fetch the controller just to
    // remove a registration. OnInitDialog registers through Kernel(), so a null member means there
    // is nothing to remove.
    if (m_kernel != nullptr)
        m_kernel->RemoveReg(GetSafeHwnd(), wq::wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE);
    if (m_viewer->GetSafeHwnd() != nullptr) {
        if (m_viewer->IsRunning())
            m_viewer->StopSearch();
        m_viewer->DestroyWindow();
    }
    CWqdDialog::OnDestroy();
}

// A null button, or one without a window, is skipped. The callers can therefore run before the tab
// has handed over its buttons, as happens when OnInitDialog calls Reset.
void CMissingObjSearch::Enable(CWnd* button, bool on)
{
    if (button != nullptr && button->GetSafeHwnd() != nullptr)
        button->EnableWindow(on);
}

void CMissingObjSearch::SetSearchButton(CWnd* button)
{
    // The tab may hand over the button before the dialog has its controls, so the combo box's
    // window is tested before its count is read. UpdateSearchButton later applies the full set of
    // conditions.
    m_search = button;
    Enable(m_search, m_recorders.GetSafeHwnd() != nullptr && m_recorders.GetCount() > 0 && m_cameras.GetCount() > 0);
}

void CMissingObjSearch::SetNextButton(CWnd* button)
{
    m_next = button;
    Enable(m_next, false);
}

void CMissingObjSearch::SetStopButton(CWnd* button)
{
    m_stop = button;
    Enable(m_stop, false);
}

void CMissingObjSearch::SetResetButton(CWnd* button)
{
    // SetSearching(false) is the one place that turns Reset on. UpdateSearchButton sets Search,
    // Next and Stop but leaves Reset as it is.
    m_reset = button;
    Enable(m_reset, false);
}

// ---- recorders and cameras ----------------------------------------------------------------

void CMissingObjSearch::RefreshRecorders()
{
    // The selection is read before ResetContent clears it. It is restored by position: index 2 of
    // three recorders falls back to 0 when only two remain, because 2 < 2 fails.
    const int selected = m_addresses.GetSize() > 0 ? m_recorders.GetCurSel() : -1;
    m_recorders.ResetContent();
    m_addresses.RemoveAll();
    for (int i = 0; i < Kernel().GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = Kernel().GetVantorUnit(i);
        if (unit == nullptr || !unit->m_connect)
            continue;
        // Name and address are added together, and skipped units add neither, so SelectedUnit can
        // use the combo index as an index into m_addresses.
        m_recorders.AddString(CDisplayNameHelper::GetInstance().GetDisplayName(wq::TarselBackground::RecorderOf(*unit)));
        m_addresses.Add(unit->GetIp());
    }
    m_recorders.SetCurSel(selected >= 0 && selected < m_recorders.GetCount() ? selected : 0);
    RefreshCameras();
    UpdateSearchButton();
}

wq::CVantorUnit* CMissingObjSearch::SelectedUnit()
{
    // GetCurSel gives -1 when nothing is selected, and the range test turns that into null.
    // Callers must expect null, also for an empty list.
    const int selected = m_recorders.GetCurSel();
    if (selected < 0 || selected >= m_addresses.GetSize())
        return nullptr;
    return Kernel().GetVantorUnit(m_addresses.GetAt(selected));
}

wq::CEleChannel* CMissingObjSearch::SelectedCamera()
{
    const int selected = m_cameras.GetCurSel();
    if (selected < 0 || size_t(selected) >= m_cameraGuids.size())
        return nullptr;
    // The camera is looked up by its GUID each time and no pointer is kept between calls, so an
    // element that is no longer a channel gives null.
    return dynamic_cast<wq::CEleChannel*>(Kernel().GetElementBase(m_cameraGuids[size_t(selected)]));
}

void CMissingObjSearch::RefreshCameras()
{
    const int selected = m_cameras.GetCurSel();
    m_cameras.ResetContent();
    m_cameraGuids.clear();
    // Without a selected, logged-on recorder that has a channel node, node stays null, the loop
    // does not run and the list ends up empty with the setup button off.
    wq::CVantorUnit* unit = SelectedUnit();
    wq::CEleWrapper* node = unit != nullptr && unit->m_loggedOn ? wq::TarselBackground::ChannelNode(*unit) : nullptr;
    for (unsigned i = 0; node != nullptr && i < node->GetChildWrapperCount(); ++i) {
        const wq::CEleWrapper* child = node->GetChildWrapper(i);
        auto* camera = child != nullptr ? dynamic_cast<wq::CEleChannel*>(Kernel().GetElementBase(child->GetElementBaseGuid()))
                                        : nullptr;
        if (camera == nullptr || !child->IsVisible())
            continue;
        // A panoramic camera's views are searched one by one elsewhere, never as one picture.
        const int views = std::atoi(camera->GetOtherParameter(u"panoramic").ToUtf8().c_str());
        // A missing or non-numeric parameter reads as 0, so the camera is kept, as it is for "1".
        // A value of "4" leaves it out.
        if (views > 1)
            continue;
        m_cameras.AddString(camera->GetName());
        // Pushed in step with AddString, because SelectedCamera uses the combo index as an index
        // into this vector.
        m_cameraGuids.push_back(camera->GetGuid());
    }
    m_cameras.SetCurSel(selected >= 0 && selected < m_cameras.GetCount() ? selected : 0);
    m_setup->EnableWindow(m_cameras.GetCount() > 0);
}

void CMissingObjSearch::OnRecorderChanged()
{
    // RefreshCameras sets the camera selection from code, and a combo box sends no CBN_SELCHANGE
    // for that. OnCameraChanged therefore does not run, and the camera has to be opened here.
    RefreshCameras();
    OpenSelectedCamera();
    m_cameras.SetFocus();
}

void CMissingObjSearch::OnCameraChanged()
{
    OpenSelectedCamera();
    m_cameras.SetFocus();
}

LRESULT CMissingObjSearch::OnChannelNodeUpdate(WPARAM, LPARAM lParam)
{
    // The lists are rebuilt only when the notice carries a wrapper. RefreshRecorders does not open
    // a camera, so the viewer's stream is left alone.
    if (wq::NoticeObject<wq::CEleWrapper>(lParam) != nullptr)
        RefreshRecorders();
    return 0;
}

// ---- regions ------------------------------------------------------------------------------

std::vector<CMissingObjSearch::Region4> CMissingObjSearch::ModeRegions() const
{
    // Each rectangle is left, top, right, bottom. The order of the entries matters: OpenSetup
    // writes the stored rectangles to indexes 0, 1 and 2 as detection area, smallest object and
    // largest object.
    if (m_mode == kMissingObject)
        return {{CViewerWndSmartSearch::kObjectArea, {0.4f, 0.4f, 0.6f, 0.6f}, RGB(255, 255, 0), RGB(225, 225, 0)}};
    return {
        {CViewerWndSmartSearch::kDetectionArea, {0.1f, 0.1f, 0.45f, 0.9f}, RGB(255, 255, 0), RGB(225, 225, 0)},
        {CViewerWndSmartSearch::kMinObject, {0.5f, 0.1f, 0.6f, 0.2f}, RGB(0, 255, 255), RGB(0, 225, 225)},
        {CViewerWndSmartSearch::kMaxObject, {0.65f, 0.1f, 0.85f, 0.6f}, RGB(0, 128, 255), RGB(0, 96, 225)},
    };
}

ViewerRoi* CMissingObjSearch::Region(const char16_t* key) const
{
    // Regions are matched by translated name, and PlaceRegions names them through the same
    // translation of the same key. A key changed in only one of the two places would make
    // HasModeRegions fail and keep Search off.
    const std::u16string name = pelion::Trans(key).GetString();
    for (int32_t i = 0; ViewerRoi* roi = m_viewer->RoiAt(i); ++i)
        if (roi->name == name)
            return roi;
    return nullptr;
}

bool CMissingObjSearch::HasModeRegions() const
{
    const std::vector<Region4> regions = ModeRegions();
    return std::all_of(regions.begin(), regions.end(), [this](const Region4& r) { return Region(r.key) != nullptr; });
}

void CMissingObjSearch::PlaceRegions(const std::vector<Region4>& regions)
{
    // The old regions go first, so placing them again after the setup dialog does not leave two
    // with the same name. Editing is on only while the set is replaced.
    m_viewer->DeleteAllRois();
    m_viewer->EnableRoiEdit(true);
    for (const Region4& r : regions)
        m_viewer->AddRoiCopy(pelion::event::SearchRegion(pelion::Trans(r.key).GetString(), r.rect, r.first, r.second,
                                                         /*adjustable*/ false)); // placed in the setup dialog
    m_viewer->EnableRoiEdit(false);
    if (m_viewer->GetSafeHwnd() != nullptr)
        m_viewer->Invalidate(FALSE);
}

// ---- opening a camera ---------------------------------------------------------------------

void CMissingObjSearch::OpenSelectedCamera()
{
    // With nothing to choose from, the viewer, its regions and the buttons stay as they are.
    if (m_recorders.GetCount() == 0 || m_cameras.GetCount() == 0)
        return;
    if (m_viewer->IsRunning())
        m_viewer->StopSearch();
    m_viewer->SetPauseAfterSeek(true);
    m_searching = false;
    m_setup->EnableWindow(TRUE);

    wq::CVantorUnit* unit = SelectedUnit();
    wq::CEleChannel* camera = SelectedCamera();
    const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
    int channel = 0, sub = 0;
    // The camera opens only when unit, camera and recorder exist and the channel id parses.
    // Otherwise m_viewerOpen and the stored names keep their earlier values.
    if (unit != nullptr && camera != nullptr && recorder != nullptr &&
        wq::CCameraUtility::ParseChannelId(camera->GetChannelId().GetString(), channel, sub)) {
        // These four strings describe the camera that was opened, not the current combo selection,
        // and Report copies them into each result.
        m_address = unit->GetIp();
        m_recorderName = CDisplayNameHelper::GetInstance().GetDisplayName(recorder);
        m_channelId = camera->GetChannelId();
        m_cameraName = camera->GetName();
        m_viewer->OpenStream(m_address.GetString(), recorder->streaming_port,
                             wq::MakeChannel(uint32_t(channel), uint32_t(sub)), true);
        m_viewerOpen = true;
        // The regions must be in place before UpdateSearchButton runs, since it keeps Search off
        // until HasModeRegions finds all of them.
        PlaceRegions(ModeRegions());
    }
    UpdateSearchButton();
}

void CMissingObjSearch::UpdateSearchButton()
{
    // Search comes on only with a recorder, a camera, a sensitivity above zero, an open viewer and
    // a full set of regions. Next and Stop go off in every case, so calling this also withdraws
    // the offer to continue an earlier search.
    Enable(m_search, false);
    if (m_recorders.GetCount() > 0 && m_cameras.GetCount() > 0 && m_sensitivity > 0 && m_viewerOpen && HasModeRegions())
        Enable(m_search, true);
    Enable(m_next, false);
    Enable(m_stop, false);
}

// Stop follows `on`, while the selection controls and the other buttons do the opposite. No search
// conditions are checked here, so a caller that wants Search or Next held back has to call
// UpdateSearchButton afterwards.
void CMissingObjSearch::SetSearching(bool on)
{
    m_searching = on;
    Enable(m_stop, on);
    for (CWnd* control : {static_cast<CWnd*>(&m_recorders), static_cast<CWnd*>(&m_cameras),
                          GetDlgItem(IDC_OBJECT_STOP_WHEN_FOUND), static_cast<CWnd*>(m_setup.get()), m_reset, m_search,
                          m_next})
        Enable(control, !on);
    // The time range and the preview box stay disabled whether or not a search runs. The range
    // changes through the setup dialog or Reset.
    for (CWnd* control : {static_cast<CWnd*>(&m_from), static_cast<CWnd*>(&m_to), GetDlgItem(IDC_OBJECT_PREVIEW_OSD)})
        Enable(control, false);
    // The notice is shared with whoever passed it to SetBusyNotice and is active just while a
    // search runs. It may be null.
    if (m_busy) {
        m_busy->active = on;
        m_busy->question = pelion::Trans(u"@#This will stop searching@@2-77-090814");
    }
}

// ---- setup --------------------------------------------------------------------------------

void CMissingObjSearch::OnSetupClicked() { OpenSetup(); }

void CMissingObjSearch::OpenSetup()
{
    // Opening the setup counts as having seen the parameters, even if it is then cancelled, so
    // StartSearch does not ask again.
    m_notConfirmed = false;
    std::unique_ptr<CDlgSearchCondition> setup;
    {
        pelion::SkinAutoApplyScope skins;
        setup = std::make_unique<CDlgSearchCondition>(m_mode, m_sensitivity, nullptr);
    }
    wq::CVantorUnit* unit = SelectedUnit();
    wq::CEleChannel* camera = SelectedCamera();
    const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
    // A recorder is only obtained from a non-null unit, so the recorder test also covers the unit
    // used below.
    if (m_recorders.GetCount() == 0 || m_cameras.GetCount() == 0 || recorder == nullptr || camera == nullptr)
        return;
    setup->SetChannel(unit->GetIp(), recorder->streaming_port, camera->GetChannelId());
    m_from.GetTime(&setup->m_start);
    m_to.GetTime(&setup->m_end);
    GetDlgItemText(IDC_OBJECT_MIN_INTERVAL, setup->m_minInterval);
    GetDlgItemText(IDC_OBJECT_HITS, setup->m_hits);
    // Region can return null and is not checked here, so rectOf may only be called once
    // HasModeRegions has returned true.
    const auto rectOf = [this](const char16_t* key) {
        const ViewerRoi* roi = Region(key);
        return CDlgSearchCondition::Rect{roi->left, roi->top, roi->right, roi->bottom};
    };
    if (HasModeRegions()) {
        if (m_mode == kMissingObject) {
            setup->m_objectArea.rect = rectOf(CViewerWndSmartSearch::kObjectArea);
        } else {
            setup->m_detectionArea.rect = rectOf(CViewerWndSmartSearch::kDetectionArea);
            setup->m_minObject.rect = rectOf(CViewerWndSmartSearch::kMinObject);
            setup->m_maxObject.rect = rectOf(CViewerWndSmartSearch::kMaxObject);
        }
    }
    INT_PTR answer = IDCANCEL;
    {
        pelion::SkinAutoApplyScope skins;
        // An empty runner counts as Cancel. Any answer but OK leaves the dialog's values and
        // regions unchanged.
        answer = m_runSetup ? m_runSetup(*setup) : IDCANCEL;
    }
    if (answer != IDOK)
        return;

    // Text that is not a number gives 0, and UpdateSearchButton then keeps Search off.
    m_sensitivity = std::atoi(setup->m_sensitivity.ToUtf8().c_str());
    SetDlgItemText(IDC_OBJECT_SENSITIVITY, setup->m_sensitivity);
    m_from.SetTime(&setup->m_start);
    m_to.SetTime(&setup->m_end);
    SetDlgItemText(IDC_OBJECT_MIN_INTERVAL, setup->m_minInterval);
    SetDlgItemText(IDC_OBJECT_HITS, setup->m_hits);
    if (GetSafeHwnd() != nullptr) {
        const double start = pelion::event::LocalSecondsOf(setup->m_start);
        const double end = pelion::event::LocalSecondsOf(setup->m_end);
        m_viewer->SetPauseAfterSeek(true);
        // The first picture of the range is shown, and stays.
        m_viewer->Seek(true, 1.0, start, end - start);
        std::vector<Region4> regions = ModeRegions();
        const auto take = [](Region4& region, const CDlgSearchCondition::StoredRegion& stored) {
            // A region the setup did not store keeps its default from ModeRegions, not the
            // rectangle it last had in the viewer.
            if (stored.IsSet())
                std::copy(stored.rect.begin(), stored.rect.end(), region.rect);
        };
        if (m_mode == kMissingObject) {
            take(regions[0], setup->m_objectArea);
        } else {
            take(regions[0], setup->m_detectionArea);
            take(regions[1], setup->m_minObject);
            take(regions[2], setup->m_maxObject);
        }
        PlaceRegions(regions);
    }
    // Sensitivity and regions may have changed, so Search is judged anew and Next goes off: a
    // search begun under the old conditions is not continued.
    UpdateSearchButton();
}

// ---- searching ----------------------------------------------------------------------------

LRESULT CMissingObjSearch::OnSearchButton(WPARAM, LPARAM)
{
    StartSearch();
    return 0;
}

LRESULT CMissingObjSearch::OnNextButton(WPARAM, LPARAM)
{
    ContinueSearch();
    return 0;
}

LRESULT CMissingObjSearch::OnStopButton(WPARAM, LPARAM)
{
    StopSearch();
    return 0;
}

LRESULT CMissingObjSearch::OnResetButton(WPARAM, LPARAM)
{
    Reset();
    return 0;
}

// Expects that no search is running, which SetSearching(true) provides for by turning Search off.
// ContinueSearch and StopSearch test m_searching themselves.
void CMissingObjSearch::StartSearch()
{
    if (m_notConfirmed) {
        // Cleared before the question, so it is asked at most once per dialog: after a No, the
        // next click on Search starts directly.
        m_notConfirmed = false;
        pelion::SkinAutoApplyScope skins;
        const int answer = wq::_MessageBox::Show(
            this, pelion::Trans(u"@#Some parameters are not confirmed yet, do you want to start searching directly?@@2-77-090815"),
            MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES)
            return;
    }
    SYSTEMTIME from{}, to{};
    m_from.GetTime(&from);
    m_to.GetTime(&to);
    CString text;
    GetDlgItemText(IDC_OBJECT_MIN_INTERVAL, text);
    // An empty or non-numeric field reads as 0 and goes to the viewer as it is.
    const int minInterval = std::atoi(text.ToUtf8().c_str());
    GetDlgItemText(IDC_OBJECT_HITS, text);
    const int hits = std::atoi(text.ToUtf8().c_str());
    const bool stopWhenFound = IsDlgButtonChecked(IDC_OBJECT_STOP_WHEN_FOUND) == BST_CHECKED;
    // Opening a camera, the setup and a stop set this to true so that the picture stays after a
    // seek. A search has to play on, so it is switched off before the viewer starts.
    m_viewer->SetPauseAfterSeek(false);
    const double start = pelion::event::LocalSecondsOf(from), end = pelion::event::LocalSecondsOf(to);
    if (m_mode == kMissingObject)
        m_viewer->SearchMissingObjectsInRange(start, end, m_sensitivity, hits, minInterval, stopWhenFound);
    else
        m_viewer->SearchForeignObjectsInRange(start, end, m_sensitivity, hits, minInterval, stopWhenFound);
    SetSearching(true);
}

// Passes the viewer no range or parameters, unlike StartSearch. Next is turned off when a search
// reaches the end of its range, so this normally follows one that stopped earlier.
void CMissingObjSearch::ContinueSearch()
{
    if (GetSafeHwnd() == nullptr || m_searching)
        return;
    m_viewer->SetPauseAfterSeek(false);
    if (m_mode == kMissingObject)
        m_viewer->StartMissingObjectSearch();
    else
        m_viewer->StartForeignObjectSearch();
    SetSearching(true);
}

void CMissingObjSearch::StopSearch()
{
    if (GetSafeHwnd() == nullptr || !m_searching)
        return;
    m_viewer->StopSearch();
    m_viewer->SetPauseAfterSeek(true);
    // If the viewer signals the end from within StopSearch, OnSearchState has already done this on
    // the window's thread. Repeating it sets the same state.
    SetSearching(false);
}

void CMissingObjSearch::Reset()
{
    SetDlgItemText(IDC_OBJECT_MIN_INTERVAL, u"1");
    SetDlgItemText(IDC_OBJECT_HITS, u"3");
    SetDlgItemText(IDC_OBJECT_SENSITIVITY, u"28");
    // StartSearch passes this member, not the text field, so the text "28" above and
    // kDefaultSensitivity have to be changed together.
    m_sensitivity = kDefaultSensitivity;
    pelion::event::ResetSearchPickers(m_from, m_to);
    if (GetSafeHwnd() != nullptr) {
        if (m_viewer->IsRunning())
            m_viewer->StopSearch();
        m_viewer->SetPauseAfterSeek(true);
        // False while OnInitDialog runs, as no camera has been opened yet, so the first Reset does
        // not ask for a live picture.
        if (m_viewerOpen)
            m_viewer->SwitchToLive();
    }
    m_setup->EnableWindow(TRUE);
    CheckDlgButton(IDC_OBJECT_PREVIEW_OSD, BST_UNCHECKED);
    CheckDlgButton(IDC_OBJECT_STOP_WHEN_FOUND, BST_UNCHECKED);
    UpdateSearchButton();
}

void CMissingObjSearch::OnShowWindow(BOOL show, UINT status)
{
    CWqdDialog::OnShowWindow(show, status);
    // Hiding ends the search and closes the stream. Clearing m_viewerOpen is what makes the next
    // show open the selected camera again, and a show with the viewer already open changes
    // nothing.
    if (!show) {
        if (m_viewerOpen) {
            if (m_viewer->IsRunning())
                m_viewer->StopSearch();
            m_viewer->Reset();
            m_viewerOpen = false;
        }
        SetSearching(false);
    } else if (!m_viewerOpen) {
        OpenSelectedCamera();
    }
}

// ---- the viewer's signals and the finds ---------------------------------------------------

void CMissingObjSearch::OnSearchState(bool finished)
{
    // From the window's own thread (a stop it asked for) the state changes at once, in order
    // with what the caller does next; from a pipeline thread it is posted.
    if (OnWindowThread()) {
        ApplySearchState(finished);
        return;
    }
    // The handle is loaded once, so the test and the post use the same value even if the window
    // thread clears m_window in between. After that the notice is dropped.
    if (const HWND window = m_window.load())
        ::PostMessageW(window, kSearchStateMessage, finished ? 1 : 0, 0);
}

LRESULT CMissingObjSearch::OnSearchStateMessage(WPARAM finished, LPARAM)
{
    ApplySearchState(finished != 0);
    return 0;
}

void CMissingObjSearch::ApplySearchState(bool finished)
{
    // This has to come before UpdateSearchButton, because it turns Next on. A search stopped
    // before its end skips the second call and so keeps Next available.
    SetSearching(false);
    // A search that reached the end of its range has nothing to go on with: Next goes off.
    if (finished)
        UpdateSearchButton();
}

// Runs on pipeline threads. One message is posted for each find, after the find is stored and the
// lock released, so the handler can take it at once.
void CMissingObjSearch::Queue(Detection detection, UINT message)
{
    const size_t bytes = detection.picture ? PictureBytes(*detection.picture) : 0;
    {
        std::scoped_lock guard(m_lock);
        // The byte limit is shared by both deques. With pictures of 6,220,800 bytes (1920 x 1080,
        // pitch 5760), two waiting make 12,441,600, and a third would pass the 16,777,216 allowed,
        // so it is queued without its picture.
        std::deque<Detection>& queue = message == WQ_MSG_MISSING_OBJECT_DETECTED ? m_missing : m_foreign;
        // A find whose picture does not fit keeps its times but loses its picture.
        if (m_pendingBytes + bytes > kMaxPendingBytes)
            detection.picture.reset();
        else
            m_pendingBytes += bytes;
        queue.push_back(std::move(detection));
    }
    if (const HWND window = m_window.load())
        ::PostMessageW(window, message, 0, 0);
}

void CMissingObjSearch::OnMissingObject(double time, std::shared_ptr<const UMC::VideoData> picture)
{
    // A missing object has a single moment, so begin and end are the same.
    Queue({time, time, std::move(picture)}, WQ_MSG_MISSING_OBJECT_DETECTED);
}

void CMissingObjSearch::OnForeignObject(double begin, double end, std::shared_ptr<const UMC::VideoData> picture)
{
    Queue({begin, end, std::move(picture)}, WQ_MSG_FOREIGN_OBJECT_DETECTED);
}

LRESULT CMissingObjSearch::OnMissingObjectDetected(WPARAM, LPARAM)
{
    ReportOldest(m_missing);
    return 0;
}

LRESULT CMissingObjSearch::OnForeignObjectDetected(WPARAM, LPARAM)
{
    ReportOldest(m_foreign);
    return 0;
}

// Takes one find per message, in order of arrival, and does nothing when the deque is empty. The
// find is moved out under the lock, but Report runs after its release: Report locks m_lock again,
// and a std::mutex locked twice by one thread would deadlock.
void CMissingObjSearch::ReportOldest(std::deque<Detection>& queue)
{
    Detection detection;
    {
        std::scoped_lock guard(m_lock);
        if (queue.empty())
            return;
        detection = std::move(queue.front());
        queue.pop_front();
    }
    Report(detection);
}

void CMissingObjSearch::Report(const Detection& detection)
{
    wq::CObjectSearchResult result;
    pelion::event::SetSecondsOf(result, detection.begin, detection.end);
    result.text1 = m_cameraName;
    result.text2 = m_channelId;
    result.text3 = m_recorderName;
    result.text4 = m_address;
    // A find that lost its picture in Queue added nothing to m_pendingBytes, so there is nothing
    // to take off. It is still reported with its times and camera.
    if (detection.picture) {
        {
            std::scoped_lock guard(m_lock);
            // The count is unsigned, so the subtraction is capped at its current value. Going
            // below zero would wrap to a huge number, and Queue would then drop the picture of
            // later finds.
            m_pendingBytes -= std::min(m_pendingBytes, PictureBytes(*detection.picture));
        }
        const std::vector<uint8_t> bitmap = pelion::event::DetectionBitmap(*detection.picture);
        // DetectionBitmap returns an empty vector for a picture it cannot convert. The result then
        // goes out without image data instead of being dropped.
        if (!bitmap.empty()) {
            result.data = std::shared_ptr<uint8_t[]>(new uint8_t[bitmap.size()]);
            std::memcpy(result.data.get(), bitmap.data(), bitmap.size());
            result.data_size = int32_t(bitmap.size());
        }
    }
    // The result is a local object, so this pointer is valid only until Report returns. The bitmap
    // is held by a shared pointer, so a copy of `data` keeps the bytes alive longer.
    Kernel().NotifyObjectSearchResult(&result);
}
