#include "Pelion/common/dialogs/CWqdOneEditDialog.h"

#include "Pelion/common/dialogs/Resource.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "platform/mfc/ProbeItems.h"
#include "platform/mfc/Resource.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

using namespace pelion::res;

namespace {

int MulDivInt(int value, int numerator, int denominator)
{
    return denominator == 0 ? 0 : static_cast<int>((static_cast<long long>(value) * numerator) / denominator);
}

constexpr COLORREF kMainInstructionColour = 0x993300;
constexpr COLORREF kEditFrameColour = 0xA07850;
constexpr int kStandardHeightLines = 16;

/** The icon file of a task-dialog icon code, null for none. */
const WCHAR* IconFile(WORD code)
{
    switch (code) {
    case CWqdOneEditDialog::kWarningIcon:
    case CWqdOneEditDialog::kShieldIcon: return u"warning_32.ico";
    case CWqdOneEditDialog::kErrorIcon: return u"error_32.ico";
    case CWqdOneEditDialog::kInformationIcon: return u"information_32.ico";
    default: return nullptr;
    }
}

/** The running program's file name with its extension. */
CString ProgramFileName()
{
    return CString(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdU16String());
}

} // namespace

BEGIN_MESSAGE_MAP(CWqdOneEditDialog, CDialog)
    ON_EN_CHANGE(CWqdOneEditDialog::kEditId, &CWqdOneEditDialog::OnEditChange)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CWqdOneEditDialog::CWqdOneEditDialog(CWnd* parent) : CommonDialog(IDD_ONE_EDIT, parent) {}

CWqdOneEditDialog::~CWqdOneEditDialog()
{
    if (m_hIcon != nullptr)
        DestroyIcon(m_hIcon);
}

CButton* CWqdOneEditDialog::Button(int id) const
{
    for (const auto& button : m_buttons)
        if (button->GetDlgCtrlID() == id)
            return button.get();
    return nullptr;
}

CString CWqdOneEditDialog::EditText() const
{
    CString text;
    m_edit.GetWindowText(text);
    return text;
}

BOOL CWqdOneEditDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strWindowTitle.IsEmpty() ? ProgramFileName() : m_strWindowTitle);
    if (CreateClient(TRUE))
        GetDlgItem(IDOK)->EnableWindow(m_allowEmpty || !EditText().IsEmpty());
    m_edit.SetFocus();
    return FALSE;
}

CSize CWqdOneEditDialog::MeasureText(const CString& text, CFont& font, int width)
{
    if (text.IsEmpty())
        return CSize(0, 0);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&font);
    CRect rect(0, 0, std::max(width, 1), 0);
    dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
    return rect.Size();
}

CSize CWqdOneEditDialog::MeasureButton(const CString& text)
{
    const int lineBreak = text.Find(u'\n');
    const CString first = lineBreak < 0 ? text : text.Left(lineBreak);
    const CString second = lineBreak < 0 ? CString() : text.Mid(lineBreak + 1);
    const CSize a = MeasureText(first, m_bodyFont, 330);
    const CSize b = MeasureText(second, m_bodyFont, 330);
    return CSize(std::max(a.cx, b.cx) + 2 * (m_m.gx + m_m.mx), a.cy + b.cy + 2 * m_m.sy);
}

BOOL CWqdOneEditDialog::CreateClient(BOOL moveWindow)
{
    for (auto& button : m_buttons)
        button->DestroyWindow();
    m_buttons.clear();
    m_buttonSizes.clear();
    if (m_hIcon != nullptr)
        DestroyIcon(m_hIcon);
    m_hIcon = nullptr;

    // Metrics from the dialog's base units.
    CRect units(0, 0, 4, 8);
    MapDialogRect(&units);
    const int bx = units.Width();
    const int by = units.Height();
    m_m.mx = MulDivInt(5, bx, 4);
    m_m.my = MulDivInt(5, by, 8);
    m_m.sx = MulDivInt(2, bx, 4);
    m_m.sy = MulDivInt(2, by, 8);
    m_m.gx = MulDivInt(3, bx, 4);
    m_m.ex = 3;
    m_m.iconSize = GetSystemMetrics(SM_CXICON);
    m_m.maxWidth = GetSystemMetrics(SM_CXSCREEN) - 2 * (m_m.mx + m_m.ex);
    m_m.idealWidth = std::min(MulDivInt(180, bx, 4) - 2 * m_m.mx, m_m.maxWidth);

    if (const WCHAR* file = IconFile(m_icon)) {
        const CString path = CString(wq::TarselCommonUtility::GetExeFolder()) + u"../resource/images/icons/" + file;
        m_hIcon = static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, m_m.iconSize, m_m.iconSize, LR_LOADFROMFILE));
    }

    pelion::MakeTaskDialogFonts(m_bodyFont, m_mainFont);

    CSize standard(0, 0);
    for (const WCHAR* text : {u"OK", u"Yes", u"No", u"Retry", u"Cancel", u"Close"}) {
        const CSize size = MeasureButton(text);
        standard.cx = std::max(standard.cx, size.cx);
        standard.cy = std::max(standard.cy, size.cy);
    }

    if (!m_edit.GetSafeHwnd()) {
        if (!m_edit.CreateEx(0, u"EDIT", u"", m_editStyle | 0x50010000, CRect(0, 0, 10, 10), this, kEditId))
            return FALSE;
    }
    m_edit.SetFont(&m_bodyFont);

    struct Spec {
        int id;
        CString text;
        bool own;
    } specs[] = {{IDOK, m_strOkText.IsEmpty() ? CString(u"OK") : m_strOkText, !m_strOkText.IsEmpty()},
                 {IDCANCEL, CString(u"Cancel"), false}};
    for (const Spec& spec : specs) {
        CSize size = standard;
        if (spec.own) {
            const CSize measured = MeasureButton(spec.text);
            size = CSize(std::max(standard.cx, measured.cx), measured.cy);
        }
        auto button = std::make_unique<CButton>();
        if (!button->Create(spec.text, 0x50000000 | 0x12000 | (spec.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                            CRect(0, 0, size.cx, size.cy), this, static_cast<UINT>(spec.id)))
            return FALSE;
        button->SetFont(&m_bodyFont);
        m_buttons.push_back(std::move(button));
        m_buttonSizes.push_back(size);
    }
    RecalcLayout(moveWindow);
    return TRUE;
}

void CWqdOneEditDialog::RecalcLayout(BOOL moveWindow)
{
    const Metrics& m = m_m;
    int rowWidth = 2 * m.mx - m.gx;
    int rowHeight = 0;
    for (const CSize& size : m_buttonSizes) {
        rowWidth += size.cx + m.gx;
        rowHeight = std::max(rowHeight, static_cast<int>(size.cy));
    }
    const int iconSpace = m_hIcon != nullptr ? m.iconSize + m.mx : 0;
    int width = std::max(m.idealWidth, rowWidth);
    width = std::max(width, static_cast<int>(MeasureText(m_strMainInstruction, m_mainFont, 275).cx) + iconSpace);
    width = std::max(width, static_cast<int>(MeasureText(m_strContent, m_bodyFont, 330).cx) + iconSpace);
    width = std::min(width, m.maxWidth);

    const CSize main = MeasureText(m_strMainInstruction, m_mainFont, width - iconSpace);
    m_mainRect = CRect(CPoint(iconSpace + m.mx, m.my), main);
    const CSize content = MeasureText(m_strContent, m_bodyFont, width - iconSpace);
    m_contentRect = CRect(CPoint(iconSpace + m.mx, m_mainRect.bottom + m.my + 1), content);
    m_editFrame = CRect(CPoint(iconSpace + m.mx, m_contentRect.bottom + m.my + 1),
                        CSize(width - iconSpace, kStandardHeightLines * m_editLines + 6));
    CRect editRect = m_editFrame;
    editRect.DeflateRect(2, 2);
    m_edit.MoveWindow(&editRect);

    const int y = std::max(static_cast<int>(m_editFrame.bottom) + m.sy, 4 * m.my - 3) + 1;
    const int bandTop = y + m.sy + m.my;
    m_bandRect = CRect(0, bandTop, width + 2 * m.mx, bandTop + rowHeight + 2 * m.my - 2);
    // The buttons stand in one row ending at the right margin, in creation order (the tab
    // order: edit field, OK, Cancel).
    int x = m.mx + width - (rowWidth - 2 * m.mx);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->MoveWindow(x, bandTop + m.my - 1, m_buttonSizes[i].cx, m_buttonSizes[i].cy);
        x += m_buttonSizes[i].cx + m.gx;
    }
    const CSize client(width + 2 * m.mx, m_bandRect.bottom);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - client.cx) / 2 - 3;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - client.cy) / 2 - 12;
    if (moveWindow)
        SetWindowPos(nullptr, left, top, client.cx, client.cy, SWP_NOZORDER);
    else
        SetWindowPos(nullptr, 0, 0, client.cx, client.cy, SWP_NOZORDER | SWP_NOMOVE);
    Invalidate();
}

BOOL CWqdOneEditDialog::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CWqdOneEditDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == wq::mfc::ProbeItemsMessage() && wParam != 0) {
        // The main instruction (level 0) and the content (level 1), where they are drawn.
        auto& sink = *reinterpret_cast<wq::mfc::ProbeItemSink*>(wParam);
        const std::pair<const CString*, const CRect*> texts[] = {{&m_strMainInstruction, &m_mainRect},
                                                                 {&m_strContent, &m_contentRect}};
        for (int level = 0; level < 2; ++level) {
            if (texts[level].first->IsEmpty())
                continue;
            CRect place = *texts[level].second;
            ClientToScreen(&place);
            sink.Add(level, false, place, texts[level].first->str());
        }
        return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CWqdOneEditDialog::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(CRect(0, 0, client.right, m_bandRect.top), GetSysColor(COLOR_WINDOW));
    dc.FillSolidRect(CRect(0, m_bandRect.top, client.right, m_bandRect.top + 1), GetSysColor(COLOR_BTNSHADOW));
    if (m_hIcon != nullptr)
        dc.DrawIcon(m_m.mx, m_m.my, m_hIcon);
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&m_mainFont);
    dc.SetTextColor(kMainInstructionColour);
    CRect main = m_mainRect;
    dc.DrawText(m_strMainInstruction, &main, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(&m_bodyFont);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CRect content = m_contentRect;
    dc.DrawText(m_strContent, &content, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
    CBrush frame;
    frame.CreateSolidBrush(kEditFrameColour);
    dc.FrameRect(&m_editFrame, &frame);
}

void CWqdOneEditDialog::OnEditChange()
{
    if (!m_allowEmpty)
        GetDlgItem(IDOK)->EnableWindow(!EditText().IsEmpty());
}

void CWqdOneEditDialog::OnOK()
{
    m_result = EditText();
    EndDialog(IDOK);
}

CWqdComfirmStringDialog::CWqdComfirmStringDialog(CWnd* parent, const pelion::CloseKey& expected)
    : CWqdOneEditDialog(parent), m_expected(expected)
{
    m_editStyle = ES_PASSWORD;
    m_allowEmpty = FALSE;
}

void CWqdComfirmStringDialog::OnOK()
{
    // The typed key is compared with the stored digest, never with a clear copy; a wrong key
    // empties the field (which disables OK again) and the dialog stays open.
    if (m_expected.Matches(EditText())) {
        CWqdOneEditDialog::OnOK();
        return;
    }
    m_edit.SetWindowText(u"");
}
