#include "Pelion/pattern/control/CLayoutExpresser.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/pattern/control/LayoutPicture.h"
#include "platform/mfc/Gdi.h"
#include "platform/win/WinMessages.h"

namespace {

const UINT kChangeLayout = RegisterWindowMessageW(u"PATTERN_WND_CHANGE_LAYOUT");
constexpr int kButtonWidth = StripButtons::kWidth;

} // namespace

BEGIN_MESSAGE_MAP(CLayoutExpresser, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CLayoutExpresser::CLayoutExpresser(std::shared_ptr<const std::vector<std::u16string>> names)
    : m_names(std::move(names)), m_model(std::make_unique<LayoutPickerModel>(m_names, 12))
{
}

CLayoutExpresser::~CLayoutExpresser()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CLayoutExpresser::CreatePicker(const RECT& rect, CWnd* parent)
{
    return CreateEx(0, nullptr, u"", WS_CHILD, rect, parent, 0);
}

int CLayoutExpresser::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_buttons.Create(this, {kUp, kDown, 0}, {nullptr, nullptr, nullptr}, u"/pattern/btn_line.bmp");
    m_buttons.Button(2)->EnableWindow(FALSE);
    // normal, under the mouse, selected: picture 3i, 3i + 1 and 3i + 2 of layout i
    layout_picture::CreateList(m_pictures, int(m_names->size()));
    for (const std::u16string& name : *m_names)
        if (!layout_picture::AddPictures(m_pictures, u"pattern", name, {u"-n", u"-o", u"-c"}))
            return -1;
    const CString folder = layout_picture::ImagesFolder();
    m_separator.Load(folder + u"/pattern/pat_bar_line.bmp");
    m_background.Load(folder + u"/tourlist/background.bmp");
    UpdateScrollButtons();
    PlaceButtons();
    return 0;
}

void CLayoutExpresser::SetColumns(int32_t columns)
{
    if (columns == m_model->Columns() || columns <= 0)
        return;
    // The model keeps its column count for life: a new one with the same selection.
    const int32_t selected = m_model->Selected();
    m_model = std::make_unique<LayoutPickerModel>(m_names, columns);
    if (selected >= 0 && size_t(selected) < m_names->size())
        m_model->SelectName((*m_names)[size_t(selected)]);
    if (GetSafeHwnd()) {
        KillTimer(kUpTimer);
        KillTimer(kDownTimer);
        UpdateScrollButtons();
        PlaceButtons();
        Invalidate(FALSE);
    }
}

void CLayoutExpresser::PlaceButtons()
{
    m_buttons.Place(m_model->Columns() * LayoutPickerModel::kPitchX);
}

void CLayoutExpresser::UpdateScrollButtons()
{
    m_buttons.Enable(m_model->UpEnabled(), m_model->DownEnabled());
}

void CLayoutExpresser::OnSize(UINT type, int cx, int cy)
{
    PlaceButtons();
    CWnd::OnSize(type, cx, cy);
}

void CLayoutExpresser::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_background.TileFirstColumn(&dc, 0, int(client.Width()) - kButtonWidth, client.Height());
    const int32_t columns = m_model->Columns();
    for (int32_t i = 0; i < m_model->Count(); ++i) {
        const int x = (i % columns) * LayoutPickerModel::kPitchX;
        const int y = m_model->Offset() + (i / columns - m_model->TopRow()) * LayoutPickerModel::kPitchY;
        if (y <= -LayoutPickerModel::kPictureSize || y >= client.Height())
            continue;
        const int look = i == m_model->Hover() ? 1 : i == m_model->Selected() ? 2 : 0;
        m_pictures.Draw(&dc, 3 * i + look, CPoint(x, y), ILD_NORMAL);
        m_separator.Blit(&dc, x + LayoutPickerModel::kPictureSize, y, 1, LayoutPickerModel::kPictureSize);
    }
    m_buttons.DrawLines(dc, columns * LayoutPickerModel::kPitchX + 1);
}

void CLayoutExpresser::OnMouseMove(UINT, CPoint point)
{
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 1};
    ::TrackMouseEvent(&track);
    m_model->SetHover(HitTest(point));
    Invalidate(FALSE);
}

void CLayoutExpresser::OnMouseLeave()
{
    m_model->SetHover(-1);
    Invalidate(FALSE);
}

void CLayoutExpresser::OnLButtonDown(UINT, CPoint point)
{
    const int32_t hit = HitTest(point);
    if (hit >= 0 && hit < m_model->Count())
        Send(hit);
    Invalidate(FALSE);
}

void CLayoutExpresser::Send(int32_t index)
{
    CWnd* target = m_owner ? m_owner : GetParent();
    if (target && target->GetSafeHwnd())
        target->SendMessage(kChangeLayout, WPARAM(index), 0);
}

void CLayoutExpresser::SelectName(const std::u16string& name)
{
    const LayoutPickerModel::Scroll step = m_model->SelectName(name);
    if (step != LayoutPickerModel::Scroll::None)
        Scroll(step);
    else if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CLayoutExpresser::SelectNext()
{
    const int32_t index = m_model->SelectNext();
    if (index >= 0)
        Send(index);
}

void CLayoutExpresser::SelectInRow(int32_t column)
{
    const int32_t index = m_model->SelectInRow(column);
    if (index >= 0)
        Send(index);
}

void CLayoutExpresser::Scroll(LayoutPickerModel::Scroll direction)
{
    if (!m_model->StartScroll(direction) || !GetSafeHwnd())
        return;
    UpdateScrollButtons();
    KillTimer(kUpTimer);
    KillTimer(kDownTimer);
    SetTimer(direction == LayoutPickerModel::Scroll::Up ? kUpTimer : kDownTimer, LayoutPickerModel::kTickMs);
}

void CLayoutExpresser::OnTimer(UINT_PTR id)
{
    if (id != kUpTimer && id != kDownTimer) {
        CWnd::OnTimer(id);
        return;
    }
    KillTimer(id);
    if (m_model->Tick())
        SetTimer(id, LayoutPickerModel::kTickMs);
    else
        UpdateScrollButtons();
    Invalidate(FALSE);
}

BOOL CLayoutExpresser::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kUp: Scroll(LayoutPickerModel::Scroll::Up); return TRUE;
    case kDown: Scroll(LayoutPickerModel::Scroll::Down); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}
