#include "Pelion/settings/camera/CPageMobotixImage.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/MobotixImageRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelMobotix.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Dialog.h"

#include <deque>

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

constexpr WORD kMobotixSelChange = 1; // CBN_SELCHANGE
constexpr int kMobotixLeftHeading = 1960;
constexpr int kMobotixRightHeading = 1961;

/** A set of the three group boxes: exposure (automatic contrast, brightness), colour (white,
 *  blue and red balance, saturation) and the rest (sharpness, rotation, mirror). */
struct MobotixGroups {
    int exposure;
    int colour;
    int rest;
};
constexpr MobotixGroups kMobotixWideGroups{1954, 1964, 1958};   //< around both lenses' lists
constexpr MobotixGroups kMobotixNarrowGroups{1967, 1974, 1969}; //< around the first lens's only

wq::mfc::DialogTemplate MobotixImageTemplate()
{
    using namespace wq::mfc;
    constexpr int kBoxX = 334;
    constexpr int kWideWidth = 330;
    constexpr int kNarrowWidth = 222;
    constexpr int kLabelX = 340;
    constexpr int kLeftX = 452;
    constexpr int kRightX = 558;
    constexpr int kRowHeight = 22;
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-88-091102", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", 0x0004 /*SS_BLACKRECT*/, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(LText(u"@#Left@@1-88-091102", kMobotixLeftHeading, kLeftX, 8, 100, 10));
    items.push_back(LText(u"@#Right@@1-88-091102", kMobotixRightHeading, kRightX, 8, 100, 10));
    // The boxes first, under the lists they hold: rows 0-1, 2-5 and 6-8 of the table.
    const std::vector<MobotixImageRow>& rows = MobotixImageRows();
    const struct {
        const WCHAR* caption;
        size_t first;
        size_t count;
        int wide;
        int narrow;
    } groups[] = {{u"@#Exposure Setting@@1-88-091102", 0, 2, kMobotixWideGroups.exposure, kMobotixNarrowGroups.exposure},
                  {u"@#Color Setting@@1-88-091102", 2, 4, kMobotixWideGroups.colour, kMobotixNarrowGroups.colour},
                  {u"", 6, 3, kMobotixWideGroups.rest, kMobotixNarrowGroups.rest}};
    std::vector<int> rowY(rows.size(), 0);
    int y = 20;
    for (const auto& group : groups) {
        const int height = static_cast<int>(group.count) * kRowHeight + 16;
        items.push_back(GroupBox(group.caption, group.wide, kBoxX, y, kWideWidth, height));
        items.push_back(GroupBox(group.caption, group.narrow, kBoxX, y, kNarrowWidth, height));
        for (size_t i = 0; i < group.count && group.first + i < rows.size(); ++i)
            rowY[group.first + i] = y + 12 + static_cast<int>(i) * kRowHeight;
        y += height + 6;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        items.push_back(LText(rows[i].text, rows[i].label, kLabelX, rowY[i] + 2, 110, 10));
        items.push_back(ComboBox(rows[i].left, kLeftX, rowY[i], 100, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        items.push_back(ComboBox(rows[i].right, kRightX, rowY[i], 100, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    }
    return DialogEx(CPageMobotixImage::kTemplate, u"", WS_CHILD, 800, 600, std::move(items));
}

void ShowMobotixGroups(CWnd& page, const MobotixGroups& groups, bool show)
{
    for (const int id : {groups.exposure, groups.colour, groups.rest})
        if (CWnd* box = page.GetDlgItem(id))
            box->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

HINSTANCE MobotixImageModule()
{
    static const HINSTANCE module = [] {
        std::vector<wq::mfc::DialogTemplate> templates;
        templates.push_back(MobotixImageTemplate());
        return wq::mfc::RegisterResourceModule(u"PelionMobotixImage", std::move(templates));
    }();
    return module;
}

void FillMobotixList(CWnd* list, const std::vector<CString>& items)
{
    if (list == nullptr)
        return;
    list->SendMessage(CB_RESETCONTENT, 0, 0);
    for (const CString& item : items)
        list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

/** Selects the item equal to the value (any case); none when no item is. */
void SelectMobotixValue(CWnd* list, const CString& value)
{
    if (list == nullptr)
        return;
    const int count = static_cast<int>(list->SendMessage(CB_GETCOUNT, 0, 0));
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0 && !value.IsEmpty(); ++i) {
        char16_t text[256] = {};
        if (list->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
            list->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (value.CompareNoCase(text) == 0)
            chosen = i;
    }
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageMobotixImage, CCameraPage)
END_MESSAGE_MAP()

CPageMobotixImage::CPageMobotixImage(wq::TarselBackground* controller)
    : CCameraPage(kTemplate, 0x4, controller, CameraPageLayout{.placeholder = IDC_CAMERA_PREVIEW, .link = IDC_CAMERA_LINK}),
      m_offered(MobotixImageRows().size(), true)
{
}

CPageMobotixImage::~CPageMobotixImage() = default;

HINSTANCE CPageMobotixImage::TemplateModule() const { return MobotixImageModule(); }

void CPageMobotixImage::LoadProfile()
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr)
        return;
    // Nothing of the camera before: its lens count and its lists go.
    m_lenses = 1;
    const bool ready = channel->profile != nullptr && channel->profile->IsReady();
    std::shared_ptr<wq::CCameraProfileTag> image;
    if (ready) {
        channel->profile->GetSubTag(u"wq:image", image);
        m_lenses = MobotixLensCount(channel->GetOtherParameter(u"lens"));
    }
    const std::vector<MobotixImageRow>& rows = MobotixImageRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        CString text;
        if (image != nullptr)
            image->attributes.Lookup(rows[i].key, text);
        const std::vector<CString> items = ready ? MobotixRowItems(rows[i], text) : std::vector<CString>{};
        FillMobotixList(GetDlgItem(rows[i].left), items);
        FillMobotixList(GetDlgItem(rows[i].right), items);
        // A model that does not name the setting has none; while the profile is not there the
        // lists hold only what the camera holds.
        m_offered[i] = !ready || !text.IsEmpty();
    }
}

void CPageMobotixImage::OnLoadChannel(wq::CEleChannel& channel)
{
    m_filling = true;
    auto* mobotix = dynamic_cast<wq::CEleChannelMobotix*>(&channel);
    const std::vector<MobotixImageRow>& rows = MobotixImageRows();
    for (const MobotixImageRow& row : rows)
        for (const int lens : {0, 1}) {
            CWnd* list = GetDlgItem(lens == 0 ? row.left : row.right);
            CString value;
            if (mobotix != nullptr)
                if (const CMapStringToString* settings = mobotix->image.Sensor(lens))
                    settings->Lookup(row.key, value);
            SelectMobotixValue(list, value);
            if (list != nullptr && !value.IsEmpty() && list->SendMessage(CB_GETCURSEL, 0, 0) < 0) {
                // What the lens holds is shown as it is, not replaced by another choice.
                const LRESULT added = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.GetString()));
                list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(added), 0);
            }
        }
    // Two lenses: both columns under the wide boxes; one lens: the first column under the narrow
    // ones.
    const bool two = m_lenses == 2;
    for (const MobotixImageRow& row : rows)
        if (CWnd* right = GetDlgItem(row.right))
            right->ShowWindow(two ? SW_SHOW : SW_HIDE);
    for (const int heading : {kMobotixLeftHeading, kMobotixRightHeading})
        if (CWnd* text = GetDlgItem(heading))
            text->ShowWindow(two ? SW_SHOW : SW_HIDE);
    ShowMobotixGroups(*this, kMobotixWideGroups, two);
    ShowMobotixGroups(*this, kMobotixNarrowGroups, !two);
    UpdateAvailability();
    m_filling = false;
}

void CPageMobotixImage::UpdateAvailability()
{
    const std::vector<MobotixImageRow>& rows = MobotixImageRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const BOOL usable = IsEditable() && m_offered[i] ? TRUE : FALSE;
        for (const int id : {rows[i].left, rows[i].right, rows[i].label})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(usable);
    }
}

void CPageMobotixImage::EnableControls(BOOL editable)
{
    CCameraPage::EnableControls(editable);
    // The wide boxes hold both columns, the hidden one too; a setting the model does not name
    // stays off after that.
    for (const int id : {kMobotixWideGroups.exposure, kMobotixWideGroups.colour, kMobotixWideGroups.rest})
        if (CWnd* box = GetDlgItem(id))
            EnableGroupBox(box->GetSafeHwnd(), editable);
    UpdateAvailability();
}

void CPageMobotixImage::Send(size_t row, int lens)
{
    auto* channel = dynamic_cast<wq::CEleChannelMobotix*>(Channel());
    if (channel == nullptr || m_filling)
        return;
    CWnd* list = GetDlgItem(lens == 0 ? MobotixImageRows()[row].left : MobotixImageRows()[row].right);
    const int chosen = list != nullptr ? static_cast<int>(list->SendMessage(CB_GETCURSEL, 0, 0)) : -1;
    CMapStringToString* settings = channel->image.Sensor(lens);
    if (chosen < 0 || settings == nullptr)
        return; // nothing chosen: the lens keeps what it holds
    const CString text = GetControlText(lens == 0 ? MobotixImageRows()[row].left : MobotixImageRows()[row].right);
    settings->SetAt(MobotixImageRows()[row].key, text);
    Controller()->UpdateVantorLensetup(*channel, 0x4);
    ClearModified();
}

BOOL CPageMobotixImage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == kMobotixSelChange) {
        const std::vector<MobotixImageRow>& rows = MobotixImageRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].left == LOWORD(wParam))
                Send(i, 0);
            if (rows[i].right == LOWORD(wParam))
                Send(i, 1);
        }
    }
    return CCameraPage::OnCommand(wParam, lParam);
}
