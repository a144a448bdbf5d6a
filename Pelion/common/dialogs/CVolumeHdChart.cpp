#include "Pelion/common/dialogs/CVolumeHdChart.h"

#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Gdi.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVolumeHdChart, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kTotalBand = 20;
constexpr COLORREF kFill = RGB(255, 255, 128);
constexpr COLORREF kEmpty = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

} // namespace

void CVolumeHdChart::SetItems(std::vector<Item> items, bool gigabytes)
{
    m_items = std::move(items);
    m_gigabytes = gigabytes;
    if (CWnd* parent = GetParent())
        parent->Invalidate();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Sums stop growing here, so that they never overflow; a total in gigabytes is shown at most as
// 2^32 gigabytes, which fits in bytes.
constexpr long long kLargestSize = 1LL << 62;
constexpr long long kLargestGigabytes = 1LL << 32;

long long CVolumeHdChart::SizeOf(const CString& text)
{
    long long value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > kLargestSize)
            return kLargestSize;
    }
    return value;
}

CString CVolumeHdChart::TotalText() const
{
    long long total = 0;
    for (const Item& item : m_items)
        total = std::min(total + SizeOf(item.second), kLargestSize);
    return wq::TarselUtility::LongLongToGBString(m_gigabytes ? std::min(total, kLargestGigabytes) << 30 : total);
}

void CVolumeHdChart::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect bar = client;
    bar.bottom -= kTotalBand;
    CFont* oldFont = dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);

    long long sum = 0;
    for (const Item& item : m_items)
        sum = std::min(sum + SizeOf(item.second), kLargestSize);
    CPen black(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc.SelectObject(&black);
    if (sum == 0) {
        dc.FillSolidRect(&bar, kEmpty);
    } else {
        dc.FillSolidRect(&bar, kFill);
        long long left = bar.left;
        for (const Item& item : m_items) {
            const auto width =
                static_cast<long long>(static_cast<__int128>(client.Width()) * SizeOf(item.second) / sum);
            dc.MoveTo(static_cast<int>(left), bar.top);
            dc.LineTo(static_cast<int>(left), bar.bottom);
            CRect part(static_cast<int>(left), bar.top, static_cast<int>(left + width), bar.bottom);
            dc.DrawText(item.first, &part, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            left += width;
        }
    }
    CRect band(client.left, bar.bottom, client.right, client.bottom);
    dc.DrawText(TotalText(), &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CBrush frame(kBlack);
    dc.FrameRect(&bar, &frame);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}
