/*
 * Plays one channel in a panel that fills the dialog. The constructor only stores the request;
 * DoModal creates the window, OnCreate makes the panel inside it, and OnInitDialog turns the
 * request into a Plan and opens the stream. Closing by either button stops the panel first.
 */
#include "Pelion/shell/player/CDlgKestrel.h"

#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Pelion/shell/resources/ShellResources.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Resource.h"
#include "xutil/timestamp.h"

#include <exception>

namespace {

/** The number of `count` digits at `from`; -1 when one of them is no digit. */
int Digits(const std::u16string& text, size_t from, size_t count)
{
    // A text that is too short fails here: with 16 characters the seconds are missing, as 17 + 2 >
    // 16.
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgKestrel, CDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgKestrel::CDlgKestrel(const Request& request, CWnd* parent)
    : CDialog(IDD, parent), m_request(request), m_panel(std::make_unique<CKestrelPanel>())
{
}

CDlgKestrel::~CDlgKestrel() = default;

INT_PTR CDlgKestrel::DoModal()
{
    // The scope has to last through the modal call, because the template is looked up in the
    // shell's module.
    wq::mfc::ResourceScope scope(pelion::shell::ShellModule());
    return CDialog::DoModal();
}

double CDlgKestrel::SecondsOfLocalTime(const CString& text)
{
    const std::u16string& s = text.str();
    if (s.empty())
        return 0;
    wq::TimeFields fields;
    // The offsets step over the separators at 4, 7, 10, 13 and 16, which are not examined.
    fields.year = Digits(s, 0, 4);
    fields.month = Digits(s, 5, 2);
    fields.day = Digits(s, 8, 2);
    fields.hour = Digits(s, 11, 2);
    fields.minute = Digits(s, 14, 2);
    fields.second = Digits(s, 17, 2);
    if (fields.year < 0 || fields.month < 0 || fields.day < 0 || fields.hour < 0 || fields.minute < 0 || fields.second < 0)
        return 0;
    try {
        return fields.LocalToTimeValue().ToSeconds();
    } catch (const std::exception&) {
        return 0; // a date that does not exist is no known time
    }
}

CDlgKestrel::Plan CDlgKestrel::PlanOf(const Request& request)
{
    const double begin = SecondsOfLocalTime(request.begin);
    const double end = SecondsOfLocalTime(request.end);
    // 0 stands for an unknown time, so a single missing end gives up the range. Times of 1000 and
    // 1030 give begin 1000 and length 30.
    if (begin == 0 || end == 0)
        return Plan{};
    return Plan{false, begin, end - begin};
}

int CDlgKestrel::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 makes the creation of the window fail, so OnInitDialog can rely on the panel.
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // The spooler's snapshot and clip-export handlers join once the spooler exists.
    return m_panel->CreatePanel(CRect(0, 0, kWidth, kHeight), this, 0) ? 0 : -1;
}

BOOL CDlgKestrel::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    CRect window;
    GetWindowRect(&window);
    // The template is measured in dialog units; this sets the outer size in pixels.
    MoveWindow(window.left, window.top, kWidth, kHeight);
    const Plan plan = PlanOf(m_request);
    if (!plan.open)
        m_panel->SetPlayRange(plan.begin, plan.length);
    m_panel->OpenStream(m_request.address.str(), m_request.port, m_request.channel,
                        static_cast<uint8_t>(m_request.subStream), plan.open);
    return TRUE;
}

void CDlgKestrel::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A size message may arrive before the panel has its window.
    if (m_panel->GetSafeHwnd() != nullptr)
        m_panel->MoveWindow(0, 0, cx, cy, FALSE);
}

void CDlgKestrel::OnOK()
{
    m_panel->Stop();
    CDialog::OnOK();
}

void CDlgKestrel::OnCancel()
{
    m_panel->Stop();
    CDialog::OnCancel();
}
