/*
 * Runs Qt's file dialog behind an MFC-style interface. The constructor only stores the settings;
 * DoModal turns them into dialog options, with NameFilters translating the filter text, and stores
 * the chosen path, from which the name and extension are cut on request.
 */
#include "platform/mfc/FileDialog.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"

#include <QFileDialog>
#include <QStringList>

// Null strings become empty ones, which DoModal treats as not given. The parent is kept as a bare
// pointer and must still be valid when DoModal runs.
CFileDialog::CFileDialog(BOOL openFileDialog, const WCHAR* defaultExtension, const WCHAR* fileName, DWORD,
    const WCHAR* filter, CWnd* parent)
    : m_open(openFileDialog != FALSE), m_defaultExtension(defaultExtension ? defaultExtension : u""),
      m_initialName(fileName ? fileName : u""), m_filter(filter ? filter : u""), m_parent(parent)
{
}

CFileDialog::~CFileDialog() = default;

// "Text|*.txt;*.md||" splits into "Text", "*.txt;*.md" and an empty part, and yields the single
// filter "Text (*.txt *.md)". A null filter yields an empty list.
std::vector<std::u16string> CFileDialog::NameFilters(const WCHAR* filter)
{
    std::vector<std::u16string> parts;
    std::u16string part;
    for (const WCHAR* p = filter; p && *p; ++p) {
        if (*p == u'|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    // Keeps the last part of a text that does not end in a bar.
    if (!part.empty())
        parts.push_back(part);
    std::vector<std::u16string> filters;
    // Parts are taken in pairs, so a last name without a partner is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        std::u16string patterns = parts[i + 1];
        if (patterns.empty())
            continue;
        for (char16_t& c : patterns)
            if (c == u';')
                c = u' ';
        // The patterns that count are the filter's own: a name that shows some in parentheses
        // loses them, so that the chooser reads the right ones.
        std::u16string name = parts[i];
        // "Text (*.txt)" becomes "Text"; a name that is nothing but a parenthesis, such as
        // "(all)", is kept because its bracket is at 0.
        if (const size_t open = name.rfind(u'('); open != std::u16string::npos && open > 0 && name.back() == u')') {
            name.erase(open);
            while (!name.empty() && name.back() == u' ')
                name.pop_back();
        }
        filters.push_back(name + u" (" + patterns + u")");
    }
    return filters;
}

INT_PTR CFileDialog::DoModal()
{
    QWidget* owner = m_parent && m_parent->GetSafeHwnd() ? wq::mfc::WidgetOf(m_parent->GetSafeHwnd()) : nullptr;
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const std::u16string& f : NameFilters(m_filter.GetString()))
        filters << QString::fromStdU16String(f);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!m_defaultExtension.IsEmpty())
        dialog.setDefaultSuffix(QString::fromUtf16(m_defaultExtension.GetString()));
    if (!m_initialName.IsEmpty())
        dialog.selectFile(QString::fromUtf16(m_initialName.GetString()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    // Written only on success, so a cancelled run keeps the path of an earlier one.
    m_path = CString(dialog.selectedFiles().front().toStdU16String().c_str());
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    const std::u16string path = m_path.GetString();
    // Qt returns paths with forward slashes on every platform.
    const size_t slash = path.find_last_of(u'/');
    return CString((slash == std::u16string::npos ? path : path.substr(slash + 1)).c_str());
}

CString CFileDialog::GetFileExt() const
{
    const std::u16string name = GetFileName().GetString();
    // The last dot counts: "a.tar.gz" gives "gz". Searching the name alone keeps dots in folder
    // names out.
    const size_t dot = name.rfind(u'.');
    return CString(dot == std::u16string::npos ? u"" : name.substr(dot + 1).c_str());
}
