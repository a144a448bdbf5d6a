#include "Pelion/shell/columns/HWMView.h"

#include "Pelion/common/controls/SharedImages.h"
#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Resource.h"

#include <array>

IMPLEMENT_DYNCREATE(HWMView, CColumnTreeView)

BEGIN_MESSAGE_MAP(HWMView, CColumnTreeView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

struct Column {
    const char16_t* text;
    int width;
};
constexpr std::array<Column, 5> kColumns{{{u"@#Sensor(alias name)@@1-93-100119", 200},
                                          {u"@#Value@@1-93-100119", 80},
                                          {u"@#Min@@1-93-100119", 80},
                                          {u"@#Max@@1-93-100119", 80},
                                          {u"@#Default Name@@1-93-100119", 150}}};

} // namespace

HWMView::HWMView() = default;
HWMView::~HWMView() = default;

CImageList& HWMView::Images() { return pelion::SharedStripImages(pelion::IDB_HWM_IMAGES, 16); }

int HWMView::OnCreate(LPCREATESTRUCT cs) { return CView::OnCreate(cs) == -1 ? -1 : 0; }

BOOL HWMView::PreTranslateMessage(MSG* msg)
{
    // the settings page keeps the focus where it is: the view is never its frame's active view
    return CWnd::PreTranslateMessage(msg);
}

void HWMView::OnInitialUpdate()
{
    CColumnTreeView::OnInitialUpdate();
    CColumnTreeCtrl& tree = GetTreeCtrl();
    tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_FULLROWSELECT);
    CHeaderCtrl& header = GetHeaderCtrl();
    if (header.GetItemCount() == 0)
        for (size_t i = 0; i < kColumns.size(); ++i) {
            CString text(wq::CMultiLanguage2::Trans(kColumns[i].text).c_str());
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.fmt = HDF_STRING;
            item.cxy = kColumns[i].width;
            item.pszText = const_cast<WCHAR*>(static_cast<const WCHAR*>(text));
            header.InsertItem(static_cast<int>(i), &item);
        }
    tree.SetImageList(&Images(), TVSIL_NORMAL);
    UpdateColumns();
}
