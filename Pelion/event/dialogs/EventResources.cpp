#include "Pelion/event/dialogs/EventResources.h"

#include "Pelion/event/dialogs/Resource.h"

namespace pelion::event {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCentred = 0x0001; // SS_CENTER
constexpr const WCHAR* kListView = u"SysListView32";
constexpr const WCHAR* kDatePicker = u"SysDateTimePick32";

DialogTemplate Make(UINT id, const WCHAR* caption, DWORD style, int cx, int cy, std::vector<DialogItem> items)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = style;
    t.cx = cx;
    t.cy = cy;
    t.items = std::move(items);
    return t;
}

} // namespace

HINSTANCE EventModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionEvent", EventTemplates());
    return module;
}

std::vector<DialogTemplate> EventTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(Make(IDD_QUERY_WAITING, u"@#Waiting Orvalis Response@@1-37-090219",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, 343, 137,
                     {
                         Control(u"", IDC_QUERY_LIST, kListView, kReportList, 7, 7, 329, 88),
                         Control(u"", IDC_QUERY_STATUS, u"STATIC", kCentred, 7, 99, 329, 12),
                         DefPushButton(u"@#Close@@1-37-090219", IDOK, 7, 116, 329, 14),
                     }));
    t.push_back(Make(IDD_EVENT_LOG_SEARCH, u"", WS_CHILD, 212, 246,
                     {
                         LText(u"@#Search by Orvalis:@@1-39-090219", IDC_STATIC, 10, 10, 190, 10),
                         ComboBox(IDC_SEARCH_RECORDER, 10, 22, 190, 120),
                         CheckBox(u"@#Search by Time@@1-39-090219", IDC_SEARCH_BY_TIME, 10, 44, 190, 10),
                         LText(u"@#From:@@1-39-090219", IDC_STATIC, 20, 60, 30, 10),
                         Control(u"", IDC_SEARCH_FROM, kDatePicker, WS_TABSTOP, 52, 58, 148, 14),
                         LText(u"@#To:@@1-39-090219", IDC_STATIC, 20, 78, 30, 10),
                         Control(u"", IDC_SEARCH_TO, kDatePicker, WS_TABSTOP, 52, 76, 148, 14),
                         CheckBox(u"@#Search by Category@@1-39-090219", IDC_SEARCH_BY_CATEGORY, 10, 100, 190, 10),
                         CheckBox(u"@#System Event@@1-39-090219", IDC_SEARCH_SYSTEM, 20, 116, 180, 10),
                         CheckBox(u"@#User Event@@1-39-090219", IDC_SEARCH_USER, 20, 130, 180, 10),
                         CheckBox(u"@#Camera Event@@1-39-090219", IDC_SEARCH_CAMERA, 20, 144, 180, 10),
                     }));
    t.push_back(Make(IDD_EVENT_LOG_VIEW, u"", WS_CHILD, 387, 307, {}));
    t.push_back(Make(IDD_SNAPSHOT_ITEM, u"", WS_CHILD, 73, 55,
                     {
                         Control(u"", IDC_SNAPSHOT_PICTURE, u"STATIC", 0, 1, 2, 71, 34),
                         RText(u"", IDC_SNAPSHOT_CAMERA, 2, 38, 69, 8),
                         LText(u"", IDC_SNAPSHOT_TIME, 2, 46, 69, 8),
                     }));
    return t;
}

} // namespace pelion::event
