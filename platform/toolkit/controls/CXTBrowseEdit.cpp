#include "platform/toolkit/controls/CXTBrowseEdit.h"

#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/impl/Companion.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QFileDialog>
#include <QStringList>

#include <algorithm>

using wq::toolkit::detail::FromQString;
using wq::toolkit::detail::ToQString;

namespace {

constexpr int kGap = 2; //< between the edit and its button

} // namespace

/** The "..." button: its click comes back from the parent as a reflected notification. */
class CXTBrowseEdit::Button final : public CButton {
public:
    explicit Button(CXTBrowseEdit* edit) : m_edit(edit) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            if (result)
                *result = 0;
            m_edit->OnBrowse();
            return TRUE;
        }
        return CButton::OnChildNotify(message, wParam, lParam, result);
    }

private:
    CXTBrowseEdit* m_edit;
};

CXTBrowseEdit::CXTBrowseEdit() = default;

CXTBrowseEdit::~CXTBrowseEdit()
{
    // The button goes first: a dying edit must not be asked to place it.
    m_button.reset();
}

CWnd* CXTBrowseEdit::GetBrowseButton() const
{
    return m_button.get();
}

BOOL CXTBrowseEdit::Initialize(CWnd* parent, DWORD browseStyle, UINT, int)
{
    CWnd* owner = GetParent();
    if (!m_hWnd || !owner)
        return FALSE;
    m_dialogParent = parent ? parent : owner;
    m_style = browseStyle;
    if (m_button)
        return TRUE;
    CRect r;
    GetWindowRect(&r);
    owner->ScreenToClient(&r);
    const int width = std::clamp(r.Height(), 18, 24);
    auto button = std::make_unique<Button>(this);
    DWORD style = WS_TABSTOP | BS_PUSHBUTTON;
    if (IsWindowVisible())
        style |= WS_VISIBLE;
    if (!button->Create(u"...", style, CRect(r.right - width, r.top, r.right, r.bottom), owner, 0xFFFF))
        return FALSE;
    button->SetFont(GetFont(), FALSE);
    button->EnableWindow(IsWindowEnabled());
    // Tab goes from the edit to its button, before the dialog's next control.
    button->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_button = std::move(button);
    // The edit gives up the button's room; its move places the button.
    MoveWindow(r.left, r.top, std::max(0, r.Width() - width - kGap), r.Height());
    PlaceButton();
    wq::toolkit::detail::FollowControl(m_hWnd, m_button->m_hWnd, [this] { PlaceButton(); });
    return TRUE;
}

void CXTBrowseEdit::SetDlgFilter(const WCHAR* filter)
{
    m_filter = filter ? filter : u"";
}

void CXTBrowseEdit::SetDlgTitle(const WCHAR* title)
{
    m_title = title ? title : u"";
}

void CXTBrowseEdit::SetDlgOpenFile(BOOL open)
{
    m_open = open != FALSE;
}

CString CXTBrowseEdit::ToDialogFilters(const CString& filter)
{
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (name.isEmpty() || patterns.isEmpty())
            break; // the "||" that ends the list
        // A name that already shows its patterns ("HTML (*.html, *.htm)") shows them once.
        const qsizetype open = name.lastIndexOf(u'(');
        if (name.endsWith(u')') && open > 0)
            name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return FromQString(filters.join(QStringLiteral(";;")));
}

void CXTBrowseEdit::OnBrowse()
{
    if (!m_hWnd)
        return;
    CString current;
    GetWindowText(current);
    QWidget* owner = m_dialogParent ? wq::mfc::WidgetOf(m_dialogParent->m_hWnd) : nullptr;
    QFileDialog dialog(owner ? owner->window() : nullptr, ToQString(m_title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString path = ToQString(current).trimmed();
    if (m_style & BES_XT_CHOOSEDIR) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!path.isEmpty())
            dialog.setDirectory(path);
    } else {
        dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        const QString filters = ToQString(ToDialogFilters(m_filter));
        if (!filters.isEmpty())
            dialog.setNameFilters(filters.split(QStringLiteral(";;")));
        if (!path.isEmpty())
            dialog.selectFile(path);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() || !m_hWnd)
        return;
    const CString chosen = FromQString(dialog.selectedFiles().constFirst());
    SetWindowText(chosen);
    SetSel(0, -1);
}

void CXTBrowseEdit::PlaceButton()
{
    CWnd* owner = GetParent();
    if (!m_button || !m_button->m_hWnd || !owner)
        return;
    CRect r;
    GetWindowRect(&r);
    owner->ScreenToClient(&r);
    const int width = std::clamp(r.Height(), 18, 24);
    m_button->MoveWindow(r.right + kGap, r.top, width, r.Height());
}
