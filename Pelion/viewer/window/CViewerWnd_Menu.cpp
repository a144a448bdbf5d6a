// The right-click menu of a viewer window and the commands behind it.

#include "Pelion/viewer/window/CViewerWnd.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/dialogs/CNameDialogs.h"
#include "Nimbra/dialogs/CTimeDialogs.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/Menu.h"
#include "sdrv/viewer/IViewerOperator.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <cstdio>

namespace {

std::u16string Trans(const char16_t* key)
{
    return wq::CMultiLanguage2::Trans(key);
}

// Appends one translated text item. Ticks and greying are fixed when the menu is built, so the
// menu must be built anew for each showing.
void Add(CMenu& menu, UINT id, const char16_t* key, bool ticked = false, bool greyed = false)
{
    menu.AppendMenu(MF_STRING | (ticked ? MF_CHECKED : 0) | (greyed ? MF_GRAYED : 0), id, CString(Trans(key).c_str()));
}

void AddPopup(CMenu& menu, CMenu& popup, const char16_t* key, bool greyed = false)
{
    // Detach gives the handle to the parent menu, which destroys its sub-menus with itself.
    // Without it the CMenu's destructor would destroy the popup while the parent still refers to
    // it.
    menu.AppendMenu(MF_POPUP | (greyed ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(popup.Detach()), CString(Trans(key).c_str()));
}

// A preset named "?" gets the translated word for a preset and its number, so 7 becomes "[07]: ",
// the word and "-07". Another name is padded to nine bytes of UTF-8: "Gate" under 7 becomes "[07]:
// Gate" and five blanks.
std::u16string PresetText(int32_t number, const std::u16string& name)
{
    char text[96];
    if (name == u"?")
        std::snprintf(text, sizeof text, "[%02d]: %s-%02d", number, wq::Utf16ToUtf8(Trans(u"@#PRESET@@1-208-090219")).c_str(),
                      number);
    else
        std::snprintf(text, sizeof text, "[%02d]: %-9s", number, wq::Utf16ToUtf8(name).c_str());
    return wq::Utf8ToUtf16(text);
}

// The duration asked by "more...": the dialog of the viewer dialogs library.
std::optional<double> AskDurationWithDialog(CWnd* owner)
{
    // Declared before the dialog and so destroyed after it: the resources stay available for the
    // dialog's whole life.
    nimbra::ResourceBracket resources;
    CManualRecDlg dialog(owner);
    // A duration of zero or less counts as a cancelled dialog, so the caller never receives one
    // from here.
    if (dialog.DoModal() != IDOK || dialog.GetDuration() <= 0)
        return std::nullopt;
    return dialog.GetDuration();
}

// One asker serves all viewer windows. It is made at the first use, and the reference lets
// SetDurationAsker replace it in place.
CViewerWnd::DurationAsker& Asker()
{
    static CViewerWnd::DurationAsker asker = AskDurationWithDialog;
    return asker;
}

CViewerWnd::ContentOffer& Offer()
{
    static CViewerWnd::ContentOffer offer;
    return offer;
}

} // namespace

void CViewerWnd::SetDurationAsker(DurationAsker asker)
{
    // An empty asker puts the dialog back, so that the kRecordMore command can call Asker()
    // without testing it.
    Asker() = asker ? std::move(asker) : AskDurationWithDialog;
}

void CViewerWnd::SetContentOffer(ContentOffer offer)
{
    // Unlike the asker this may be empty; AddOfferedContent then adds nothing.
    Offer() = std::move(offer);
}

// Fills the menu and m_offered in step: the item with id kFirstOffer + n carries the payload
// m_offered[n], which OnCommand finds again by subtracting kFirstOffer.
void CViewerWnd::AddOfferedContent(CMenu& menu)
{
    // Emptied before the early return too, so that an id left from an earlier menu finds no
    // payload.
    m_offered.clear();
    if (!Offer() || !m_dragHandler || !m_eventHandler)
        return;
    const std::vector<OfferedContent> offered = Offer()();
    // One sub-menu per kind; with more than one heading (several recorders) one more level, so
    // that recorders naming their cameras alike stay apart.
    for (const auto& [kind, key] : {std::pair{OfferedContent::Kind::kCamera, u"@#Show Camera@@1-208-261230"},
                                    std::pair{OfferedContent::Kind::kMap, u"@#Show Map@@1-208-261230"}}) {
        // These point into the offered vector, which must therefore stay alive and unchanged until
        // the sub-menus are built.
        std::vector<const OfferedContent*> items;
        for (const OfferedContent& item : offered)
            if (item.kind == kind && m_offered.size() + items.size() <= kLastOffer - kFirstOffer)
                items.push_back(&item);
        if (items.empty())
            continue;
        // One heading different from the first is enough to add the extra level; if all are alike,
        // the items go straight into the kind's menu.
        const bool headed = std::any_of(items.begin(), items.end(), [&](const OfferedContent* item) {
            return item->heading != items.front()->heading;
        });
        CMenu whole;
        whole.CreatePopupMenu();
        // The inner loop advances the same index, so each outer turn takes one run of neighbours
        // with an equal heading. Headings in the order A, A, B, A would give three sub-menus: the
        // offer has to arrive grouped.
        for (size_t i = 0; i < items.size();) {
            CMenu group;
            group.CreatePopupMenu();
            CMenu& into = headed ? group : whole;
            const std::u16string& heading = items[i]->heading;
            for (; i < items.size() && (!headed || items[i]->heading == heading); ++i) {
                // The id is taken from the size before the payload is pushed; swapping these two
                // lines would shift each item to its neighbour's payload.
                into.AppendMenu(MF_STRING, UINT(kFirstOffer + m_offered.size()), CString(items[i]->text.c_str()));
                m_offered.push_back(items[i]->payload);
            }
            if (headed)
                whole.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(group.Detach()), CString(heading.c_str()));
        }
        AddPopup(menu, whole, key);
    }
}

// Gives the recording's path and the index path derived from it, or nothing when the dialog is
// cancelled or the path is empty.
std::optional<std::pair<std::u16string, std::u16string>> CViewerWnd::AskRecordingFile(CWnd* owner)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, u"*.ava|*.ava||", owner);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return std::nullopt;
    // The index lies beside the recording; only the file's own name changes (a folder whose name
    // holds ".ava" stays the folder it is).
    const std::u16string path = dialog.GetPathName().str();
    return std::make_pair(path, viewer_dnd::IndexPathOf(path));
}

bool CViewerWnd::HasPtzSection()
{
    // Uses m_operator without a test: BuildContextMenu calls this only after its own null check.
    return m_info->GetViewerType() != ViewerInfo::kTypeRoi && m_info->IsLive() && m_operator->hasPtzAuthority();
}

void CViewerWnd::BuildContextMenu(CMenu& menu)
{
    // Created before the early return, because OnContextMenu counts the items even of a menu that
    // gets none.
    menu.CreatePopupMenu();
    const uint32_t type = m_info->GetViewerType();
    if (!m_contextMenu || !m_operator || type == ViewerInfo::kTypeMap)
        return;
    if (m_openFileItem)
        Add(menu, kOpenFile, u"@#Open AVA File@@1-208-090219");
    if (m_openStreamingItem)
        Add(menu, kOpenStreaming, u"@#Open Streaming@@1-208-090219");
    // A cell offers what the trees drag into it: the keyboard's way of putting a camera there.
    AddOfferedContent(menu);
    // An empty cell ends here with what can be opened or offered; the items below act on shown
    // content.
    if (type == 0)
        return;
    if (HasPtzSection()) {
        menu.AppendMenu(MF_SEPARATOR);
        Add(menu, kToCenter, u"@#To Center@@1-208-090219");
        CMenu home;
        home.CreatePopupMenu();
        Add(home, kToHome, u"@#To Home@@1-208-090219");
        Add(home, kSaveAsHome, u"@#Save as Home@@1-208-090219");
        AddPopup(menu, home, u"@#Home..@@1-208-090219");
        const std::map<int32_t, std::u16string> presets = GetPresets();
        CMenu presetMenu;
        presetMenu.CreatePopupMenu();
        UINT id = kFirstPreset;
        for (const auto& [number, name] : presets)
            if (id <= kLastPreset)
                presetMenu.AppendMenu(MF_STRING, id++, CString(PresetText(number, name).c_str()));
        // Without presets the popup stays visible but greyed.
        AddPopup(menu, presetMenu, u"@#To Preset..@@1-208-090219", presets.empty());
        Add(menu, kSavePreset, u"@#Save Preset..@@1-208-090219", false, presets.empty());
    }
    menu.AppendMenu(MF_SEPARATOR);
    CMenu display;
    display.CreatePopupMenu();
    // The two items share one flag, so exactly one of them is ticked.
    Add(display, kOriginalRatio, u"@#Original Ratio@@1-208-090219", !m_info->IsFulfilled());
    Add(display, kFitViewer, u"@#Fit Viewer@@1-208-090219", m_info->IsFulfilled());
    if (type == ViewerInfo::kTypeStream && m_operator->isMultiSensor()) {
        // The layout numbers do not follow the menu's order: 0 is auto, 3 is 1x4, 1 is 2x2 and 2
        // is 4x1. OnCommand holds the same mapping in the other direction, and the two must change
        // together.
        const int32_t layout = m_operator->getSensorLayout();
        display.AppendMenu(MF_SEPARATOR);
        Add(display, kAutoFit, u"@#Auto fit@@1-208-090219", layout == 0);
        Add(display, kLayout1x4, u"@#1x4@@1-208-090219", layout == 3);
        Add(display, kLayout2x2, u"@#2x2@@1-208-090219", layout == 1);
        Add(display, kLayout4x1, u"@#4x1@@1-208-090219", layout == 2);
    }
    AddPopup(menu, display, u"@#Display@@1-208-090219");
    if (m_eventHandler)
        Add(menu, kOneByOne, u"@#1x1 Display@@1-208-090219", m_eventHandler->QueryHost());
    const uint32_t codecs = m_channelCodecs;
    // Each codec has one bit: 2 for M-JPEG, 4 for MPEG 4 and 8 for H.264. A value of 10 counts two
    // and gives a popup with M-JPEG and H.264; a value of 4 counts one, which leaves no choice to
    // offer, so the popup is left out.
    const int available = int((codecs & 2) != 0) + int((codecs & 4) != 0) + int((codecs & 8) != 0);
    if (available >= 2) {
        const wq::ChannelId channel = m_info->Connection().channel;
        menu.AppendMenu(MF_SEPARATOR);
        CMenu codec;
        codec.CreatePopupMenu();
        // The channel's sub number tells the codec in use: 0 is automatic, and 21, 22 and 23 are
        // the values that OnCommand passes to SwitchCodec.
        Add(codec, kCodecAuto, u"@#Auto@@1-208-090219", channel.sub == 0);
        const bool numbered = channel.number != 0;
        if (codecs & 2)
            codec.AppendMenu(MF_STRING | (numbered && channel.sub == 21 ? MF_CHECKED : 0), kCodecMjpeg, u"M-JPEG");
        if (codecs & 4)
            codec.AppendMenu(MF_STRING | (channel.sub == 22 ? MF_CHECKED : 0), kCodecMpeg4, u"MPEG 4");
        if (codecs & 8)
            codec.AppendMenu(MF_STRING | (channel.sub == 23 ? MF_CHECKED : 0), kCodecH264, u"H.264");
        AddPopup(menu, codec, u"@#Switch Codec..@@1-208-090219");
    }
    menu.AppendMenu(MF_SEPARATOR);
    if (type == ViewerInfo::kTypeStream && m_operator->hasManualRecordAuthority()) {
        CMenu record;
        record.CreatePopupMenu();
        Add(record, kRecord30s, u"@#30 seconds@@1-208-090219");
        Add(record, kRecord10min, u"@#10 minutes@@1-208-090219");
        Add(record, kRecord30min, u"@#30 minutes@@1-208-090219");
        Add(record, kRecordMore, u"@#more...@@1-208-090219");
        AddPopup(menu, record, u"@#Manual Recording@@1-208-090219");
    }
    if (CanSnapshot())
        Add(menu, kSnapshot, u"@#Snapshot@@1-208-090219");
    if (type == ViewerInfo::kTypeStream && m_eventHandler) {
        CMenu roi;
        roi.CreatePopupMenu();
        Add(roi, kCreateRoi, u"@#Create ROI@@1-208-090219");
        Add(roi, kHideRoi, u"@#Hide ROI@@1-208-090219", !m_info->IsShowRoi());
        // Greyed unless the regions are shown and one is selected.
        Add(roi, kDeleteRoi, u"@#Delete ROI@@1-208-090219", false, !(m_info->IsShowRoi() && m_selectedRoi));
        AddPopup(menu, roi, u"@#ROI@@1-208-090219");
    }
    Add(menu, kDisconnect, u"@#Disconnect@@1-208-090219");
}

void CViewerWnd::OnContextMenu(CWnd*, CPoint point)
{
    CMenu menu;
    BuildContextMenu(menu);
    // A window whose menu is switched off, has no operator or shows a map gets no menu at all.
    if (menu.GetMenuItemCount() == 0)
        return;
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    // Centring and creating a region read m_menuPoint in client coordinates, while the menu itself
    // is placed in screen coordinates.
    CPoint local = point;
    ScreenToClient(&local);
    m_menuPoint = local;
}

void CViewerWnd::CallPreset(int32_t number)
{
    if (m_operator)
        m_operator->callPreset(number);
}

void CViewerWnd::SavePreset(int32_t number, const std::string& name)
{
    if (m_operator)
        m_operator->savePreset(number, name);
}

void CViewerWnd::SetFulfilledMode(bool fulfilled)
{
    // Stored even without an operator; the pipeline is told only when its mode really differs.
    m_info->SetFulfilled(fulfilled);
    const int32_t mode = fulfilled ? 1 : 0;
    if (m_operator && m_operator->getDisplayMode() != mode)
        m_operator->setDisplayMode(mode);
}

void CViewerWnd::SwitchCodec(uint8_t sub)
{
    // Copied before Reset, so the address, port and channel number stay at hand whatever Reset
    // does to m_info. Only the sub number changes: channel 3 with sub 22 switched to H.264 is
    // opened as 3 with 23.
    const ConnectionInfo connection = m_info->Connection();
    Reset();
    OpenStream(connection.address, connection.port, wq::ChannelId{connection.channel.number, sub}, true);
}

void CViewerWnd::OnOpenFile()
{
    if (const auto chosen = AskRecordingFile(this))
        OpenFile(chosen->first, chosen->second);
}

void CViewerWnd::OnSavePresetDialog()
{
    nimbra::ResourceBracket resources;
    if (!resources.ok())
        return;
    // The dialog lists slots 1 to 16 in order and answers the row chosen: a preset outside them
    // (home is 0) would shift the rows against their numbers.
    constexpr int kSlots = 16;
    std::map<unsigned int, CString> names;
    for (const auto& [number, name] : GetPresets())
        if (number >= 1 && number <= kSlots)
            names[unsigned(number)] = CString(name.c_str());
    CSavePresetDlg dialog(kSlots, names, this);
    int slot = 0;
    CString name;
    // The dialog answers a row counted from 0 and presets count from 1: row 0 saves preset 1, and
    // row 15 saves preset 16.
    if (dialog.DoModal() == IDOK && dialog.getParam(slot, name) && slot >= 0)
        SavePreset(slot + 1, wq::Utf16ToUtf8(name.str()));
    // Gives the keyboard back to the viewer after the dialog, whether or not a preset was saved.
    SetFocus();
}

void CViewerWnd::ManualRecord(double seconds)
{
    if (m_operator)
        m_operator->manualRecord(seconds);
}

BOOL CViewerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word of a command carries a notification code; only the low word is the id.
    const UINT id = LOWORD(wParam);
    // An id in this range is consumed even when no payload belongs to it, so it does not reach the
    // base class.
    if (id >= kFirstOffer && id <= kLastOffer) {
        // What the tree's drag would drop here, with the same checks on the way.
        if (const size_t at = id - kFirstOffer; at < m_offered.size() && m_dragHandler)
            m_dragHandler->OnDropText(m_offered[at]);
        return TRUE;
    }
    if (id >= kFirstPreset && id <= kLastPreset) {
        const int32_t number = int32_t(id - kFirstPreset + 1);
        if (GetPresets().count(number))
            CallPreset(number);
        return TRUE;
    }
    switch (id) {
    case kOpenFile: OnOpenFile(); return TRUE;
    case kOpenStreaming: OnOpenStreaming(); return TRUE;
    case kSavePreset: OnSavePresetDialog(); return TRUE;
    case kToCenter:
        if (m_operator)
            m_operator->ptzMoveToCenter(wq::IViewerOperator::kOptical, POINT{m_menuPoint.x, m_menuPoint.y});
        return TRUE;
    // Slot 0 is the home position: this calls it, and the next command saves it.
    case kToHome: CallPreset(0); return TRUE;
    case kSaveAsHome: SavePreset(0, "Home"); return TRUE;
    case kOriginalRatio: SetFulfilledMode(false); return TRUE;
    case kFitViewer: SetFulfilledMode(true); return TRUE;
    case kAutoFit:
    case kLayout1x4:
    case kLayout2x2:
    case kLayout4x1:
        if (m_operator)
            m_operator->setSensorLayout(id == kAutoFit ? 0 : id == kLayout1x4 ? 3 : id == kLayout2x2 ? 1 : 2);
        return TRUE;
    case kOneByOne:
        if (m_eventHandler)
            m_eventHandler->OnViewerClicked();
        return TRUE;
    case kCodecAuto: SwitchCodec(0); return TRUE;
    case kCodecMjpeg: SwitchCodec(21); return TRUE;
    case kCodecMpeg4: SwitchCodec(22); return TRUE;
    case kCodecH264: SwitchCodec(23); return TRUE;
    case kRecord30s: ManualRecord(30); return TRUE;
    case kRecord10min: ManualRecord(600); return TRUE;
    case kRecord30min: ManualRecord(1800); return TRUE;
    case kRecordMore:
        // A cancelled dialog records nothing.
        if (const std::optional<double> seconds = Asker()(this))
            ManualRecord(*seconds);
        return TRUE;
    case kSnapshot: OnSnapshot(); return TRUE;
    case kCreateRoi: {
        // The regions are switched on first, so that the new one can be seen.
        SetShowRoi(true);
        RECT picture{};
        if (m_operator)
            m_operator->getPictureRect(picture);
        CPoint at = m_menuPoint;
        // A point outside the picture creates nothing. Without an operator the rectangle stays
        // empty and contains no point, so nothing is created then either.
        if (CRect(picture).PtInRect(at))
            CreateRoiAt(at);
        return TRUE;
    }
    case kHideRoi: SetShowRoi(!m_info->IsShowRoi()); return TRUE;
    case kDeleteRoi:
        if (m_info->IsShowRoi())
            DeleteRoi(m_selectedRoi);
        return TRUE;
    // With an event handler the host decides how the viewer closes; a viewer without one only
    // resets itself.
    case kDisconnect:
        if (m_eventHandler)
            m_eventHandler->Close();
        else
            Reset();
        return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}
