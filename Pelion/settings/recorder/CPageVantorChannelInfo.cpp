/*
 * Fills a table with one row per visible channel node under a recorder's unit, and shows the row
 * count beside it. OnInitDialog has to run first, since it builds the table that LoadFromRecorder
 * empties and refills. Each load walks the device tree and looks the channel elements up through
 * the controller by guid. The page keeps no recorder pointer, and Rows reads the texts back from
 * the table itself.
 */
#include "Pelion/settings/recorder/CPageVantorChannelInfo.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportControl.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

CChannelRecord::CChannelRecord(const CString& name, const CString& id, const CString& model, const CString& firmware,
                               const CString& address)
{
    // The order here is the column order that OnInitDialog sets up: item 0 is the name, item 4 the
    // address. A new value needs an item here and a column there at the same position.
    for (const CString* text : {&name, &id, &model, &firmware, &address})
        AddItem(new CXTPReportRecordItemText(text->GetString()));
}

struct CPageVantorChannelInfo::Impl {
    CWqdReportControl table;
};

BEGIN_MESSAGE_MAP(CPageVantorChannelInfo, CBasicPage)
END_MESSAGE_MAP()

CPageVantorChannelInfo::CPageVantorChannelInfo(wq::TarselBackground* controller)
    : CBasicPage(IDD_RECORDER_CHANNELS, controller), m_impl(std::make_unique<Impl>())
{
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
CPageVantorChannelInfo::~CPageVantorChannelInfo() = default;

BOOL CPageVantorChannelInfo::Create(UINT templateId, CWnd* parent)
{
    // The scope lives until the base Create has returned, so the dialog template is looked up
    // while the recorder pages' module is selected.
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageVantorChannelInfo::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    CRect area;
    // The placeholder only marks the table's place in the template. Its rectangle is read before
    // it is destroyed, and it must be gone before the table is created, because the table takes
    // over the same control id.
    if (CWnd* placeholder = GetDlgItem(IDC_CHANNELS_TABLE)) {
        placeholder->GetWindowRect(&area);
        ScreenToClient(&area);
        placeholder->DestroyWindow();
    }
    CXTPReportControl& table = m_impl->table;
    table.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, area, this, IDC_CHANNELS_TABLE);
    const struct {
        const WCHAR* key;
        int width;
    } columns[] = {{u"@#Name@@1-Channel Information Page-100621", 100},
                   {u"@#ID@@1-Channel Information Page-100621", 50},
                   {u"@#Model@@1-19-090324", 100},
                   {u"@#Firmware@@1-19-090701", 100},
                   {u"@#IP Address@@1-19-090701", 100}};
    // The index i becomes the column's item index, so the bound must match the number of entries
    // in columns.
    for (int i = 0; i < 5; ++i) {
        auto* column = new CXTPReportColumn(i, Trans(columns[i].key).GetString(), columns[i].width);
        column->SetAllowDrag(FALSE);
        table.AddColumn(column);
    }
    table.GetReportHeader()->AllowColumnReorder(FALSE);
    return TRUE;
}

void CPageVantorChannelInfo::LoadFromRecorder(wq::CEleVantor* recorder)
{
    if (recorder == nullptr || GetSafeHwnd() == nullptr)
        return;
    CXTPReportControl& table = m_impl->table;
    table.ResetContent(FALSE);
    int count = 0;
    const wq::CVantorUnit* unit = recorder->GetVantorUnit();
    if (const wq::CEleWrapper* node = unit != nullptr ? wq::TarselBackground::ChannelNode(*unit) : nullptr) {
        for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i) {
            const wq::CEleWrapper* child = node->GetChildWrapper(i);
            if (child == nullptr || !child->IsVisible())
                continue;
            // A node without a matching channel element still gets a row: its name comes from the
            // tree node and the other four cells stay empty.
            const auto* channel = dynamic_cast<const wq::CEleChannel*>(Controller()->GetElementBase(child->GetElementBaseGuid()));
            CString firmware;
            if (channel != nullptr)
                channel->common.Lookup(u"firmware", firmware);
            table.AddRecord(new CChannelRecord(channel != nullptr ? channel->GetName() : child->GetName(),
                                               channel != nullptr ? channel->channel_id : CString(),
                                               channel != nullptr ? channel->vmodel : CString(), firmware,
                                               channel != nullptr ? channel->GetIPAddress() : CString()));
            // Only listed rows count: four child nodes with one hidden give three rows and the
            // text "3". Without a unit or channel node the table is left empty and the count is
            // "0".
            ++count;
        }
    }
    table.Populate();
    CString number;
    number.Format(u"%d", count);
    SetDlgItemText(IDC_CHANNELS_COUNT, number);
}

std::vector<std::vector<CString>> CPageVantorChannelInfo::Rows() const
{
    std::vector<std::vector<CString>> rows;
    CXTPReportRecords* records = m_impl->table.GetRecords();
    for (int i = 0; records != nullptr && i < records->GetCount(); ++i) {
        std::vector<CString> row;
        CXTPReportRecord* record = records->GetAt(i);
        // The cast relies on CChannelRecord adding nothing but text items; an item of another type
        // would need its own handling here.
        for (int item = 0; item < record->GetItemCount(); ++item)
            row.push_back(static_cast<CXTPReportRecordItemText*>(record->GetItem(item))->GetValue());
        rows.push_back(std::move(row));
    }
    return rows;
}
