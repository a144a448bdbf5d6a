/*
 * Runs a page of drop-down lists from one static row table, which supplies the dialog template,
 * the field bindings and the lists alike. LoadProfile refills the lists from the channel's profile
 * and records whether PTZ is supported and which rows the profile offers. UpdateAvailability
 * combines that record with the page's editable state and greys what the user may not set.
 * OnLoadChannel only applies the record, so LoadProfile has to have run for the same channel
 * first.
 */
#include "Pelion/settings/camera/CPageHalden2Ptz.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "Pelion/settings/camera/ConnectionPolicies.h"
#include "Pelion/settings/camera/ImagePolicies.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "platform/mfc/Dialog.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace pelion::settings {

// Rows are matched by position: the key strings and m_offered use the same index as this table, so
// its order and length must not change while the program runs. A row added here gets its template
// line, its binding and its list from the loops below.
const std::vector<Halden2PtzRow>& Halden2PtzRows()
{
    static const std::vector<Halden2PtzRow> rows = {
        {1183, 1960, u"@#PTZ model:@@1-86-091028", u"protocol", false},
        {2419, 1961, u"@#Camera ID:@@1-86-091028", u"cam_id", true},
        {2420, 1950, u"@#Serial mode:@@1-86-091028", u"serial_mode", false},
        {2421, 1952, u"@#Serial databits:@@1-86-091028", u"databits", false},
        {2422, 1953, u"@#Serial baud rate:@@1-86-091028", u"baud_rate", false},
        {2423, 2139, u"@#Serial stopbits:@@1-86-091028", u"stopbits", false},
        {2424, 2140, u"@#Serial parity:@@1-86-091028", u"parity", false},
    };
    return rows;
}

bool Halden2SupportsPtz(const CString& channelSupport, const CString& modelSupport)
{
    return channelSupport.CompareNoCase(u"Y") == 0 || modelSupport.CompareNoCase(u"Y") == 0;
}

} // namespace pelion::settings

namespace {

constexpr unsigned kHalden2PtzSection = 0x800;

std::vector<FieldRow> Halden2PtzFieldRows()
{
    // Keys live as long as the program: the rows hold them by pointer.
    static const std::vector<CString> keys = [] {
        std::vector<CString> made;
        for (const Halden2PtzRow& row : Halden2PtzRows())
            made.push_back(CString(u"ptz/") + row.key);
        return made;
    }();
    std::vector<FieldRow> rows;
    for (size_t i = 0; i < Halden2PtzRows().size(); ++i) {
        FieldRow row;
        row.control = Halden2PtzRows()[i].control;
        row.label = Halden2PtzRows()[i].label;
        row.key = keys[i].GetString();
        row.kind = FieldKind::List;
        row.group = kHalden2PtzSection;
        row.addMissing = true;
        rows.push_back(row);
    }
    return rows;
}

wq::mfc::DialogTemplate Halden2PtzTemplate()
{
    using namespace wq::mfc;
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-86-091028", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", 0x0004 /*SS_BLACKRECT*/, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    int y = 20;
    for (const Halden2PtzRow& row : Halden2PtzRows()) {
        // Rows stand 22 dialog units apart, so the first is at y = 20 and the seventh at 152. The
        // label sits 2 units lower to line up with the text in the box, and the box's height of
        // 150 includes its dropped list.
        items.push_back(LText(row.text, row.label, 340, y + 2, 110, 10));
        items.push_back(ComboBox(row.control, 455, y, 130, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 22;
    }
    return DialogEx(CPageHalden2Ptz::kTemplate, u"", WS_CHILD, 800, 600, std::move(items));
}

HINSTANCE Halden2PtzModule()
{
    static const HINSTANCE module = [] {
        std::vector<wq::mfc::DialogTemplate> templates;
        templates.push_back(Halden2PtzTemplate());
        return wq::mfc::RegisterResourceModule(u"PelionHalden2Ptz", std::move(templates));
    }();
    return module;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageHalden2Ptz, CCameraPage)
END_MESSAGE_MAP()

CPageHalden2Ptz::CPageHalden2Ptz(wq::TarselBackground* controller)
    : CCameraPage(kTemplate, kHalden2PtzSection, controller,
                  CameraPageLayout{.placeholder = IDC_CAMERA_PREVIEW, .link = IDC_CAMERA_LINK}),
      m_offered(Halden2PtzRows().size(), true)
{
    UseFields(Halden2PtzFieldRows());
}

CPageHalden2Ptz::~CPageHalden2Ptz() = default;

HINSTANCE CPageHalden2Ptz::TemplateModule() const { return Halden2PtzModule(); }

void CPageHalden2Ptz::LoadProfile()
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr)
        return;
    // Nothing of the camera before: each list holds its model's items (or, while the model is not
    // known, only what the camera holds).
    std::shared_ptr<wq::CCameraProfileTag> other;
    // The tests run left to right, so the section is asked for only once the profile is ready, and
    // a true result also means that other can be used below without a null check.
    const bool ready = channel->profile != nullptr && channel->profile->IsReady() &&
                       channel->profile->GetSubTag(u"wq:other", other) && other != nullptr;
    const CString channelSupport = ChannelStore(*channel).Get(u"network/support_ptz");
    // While the profile is not ready an empty string stands in for the model's answer; it is not
    // "Y", so the channel's own setting decides alone.
    m_supported = Halden2SupportsPtz(channelSupport, ready ? channel->GetOtherParameter(u"PTZ") : CString());
    const std::vector<Halden2PtzRow>& rows = Halden2PtzRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        CString text;
        if (ready)
            other->attributes.Lookup(rows[i].key, text);
        std::vector<CString> items;
        if (!text.IsEmpty())
            items = rows[i].range ? ImageRangeItems(ParseImageRange(text)) : SplitConnectionChoices(text);
        // Until the profile is ready every row counts as offered; afterwards a missing or empty
        // attribute switches its row off. With a ready profile that lacks "parity", for instance,
        // m_offered[6] becomes false. The flag is set before the control is looked up, so it holds
        // even when the control is absent.
        m_offered[i] = !ready || !text.IsEmpty();
        CWnd* list = GetDlgItem(rows[i].control);
        if (list == nullptr)
            continue;
        list->SendMessage(CB_RESETCONTENT, 0, 0);
        for (const CString& item : items)
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
        list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
}

void CPageHalden2Ptz::OnLoadChannel(wq::CEleChannel&) { UpdateAvailability(); }

void CPageHalden2Ptz::UpdateAvailability()
{
    const std::vector<Halden2PtzRow>& rows = Halden2PtzRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // A camera without a PTZ unit has nothing here for the user to set.
        const BOOL usable = IsEditable() && m_supported && m_offered[i] ? TRUE : FALSE;
        for (const int id : {rows[i].control, rows[i].label})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(usable);
    }
}

void CPageHalden2Ptz::EnableControls(BOOL editable)
{
    // The base class goes first so that the narrower rule comes last; in the other order a list
    // the camera does not offer could end up enabled.
    CCameraPage::EnableControls(editable);
    UpdateAvailability();
}
