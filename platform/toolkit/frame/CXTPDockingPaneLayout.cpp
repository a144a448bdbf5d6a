/*
 * Carries a pane arrangement as opaque bytes between a manager and a file. Save and Load both get
 * the path from PathOf, which refuses unsuitable names, and both frame the bytes with kMagic, so a
 * file without that header is never taken for a layout. An empty state means "no layout": it is
 * not saved, and a file holding the header alone is not loaded.
 */
#include "platform/toolkit/frame/CXTPDockingPaneLayout.h"

#include "platform/toolkit/impl/QtSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray kMagic("WQLAYOUT1\n");
constexpr qint64 kMaxBytes = 1024 * 1024;

// Without separators, "." or "..", a name stays one component inside the layout folder. Letters
// and digits of every script pass; the limit of 64 counts UTF-16 units.
bool ValidName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name == "." || name == "..")
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != '-' && c != '_' && c != '.' && c != ' ')
            return false;
    return true;
}

/** The folder of the program's layouts: <config>/orvalis/layouts/<program>. */
QString Folder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    QString program = QCoreApplication::applicationName();
    // An application name unfit for a folder falls back to a shared one, so programs without a
    // usable name see each other's layouts.
    if (!ValidName(program))
        program = QStringLiteral("program");
    return base + QStringLiteral("/orvalis/layouts/") + program;
}

} // namespace

CXTPDockingPaneLayout::CXTPDockingPaneLayout(CXTPDockingPaneManager*) {}
CXTPDockingPaneLayout::~CXTPDockingPaneLayout() = default;

BOOL CXTPDockingPaneLayout::IsValid() const { return !m_state.empty(); }
const std::string& CXTPDockingPaneLayout::State() const { return m_state; }
void CXTPDockingPaneLayout::SetState(std::string state) { m_state = std::move(state); }

CString CXTPDockingPaneLayout::PathOf(const WCHAR* name)
{
    const QString n = wq::toolkit::detail::ToQString(name);
    if (!ValidName(n))
        return CString();
    return wq::toolkit::detail::FromQString(Folder() + QLatin1Char('/') + n + QStringLiteral(".layout"));
}

BOOL CXTPDockingPaneLayout::Save(const WCHAR* name) const
{
    const CString path = PathOf(name);
    if (path.IsEmpty() || m_state.empty())
        return FALSE;
    QDir().mkpath(Folder());
    QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the earlier layout intact. A failed write also makes commit fail, which is why the
    // writes go unchecked.
    QSaveFile file(wq::toolkit::detail::ToQString(path));
    if (!file.open(QIODevice::WriteOnly))
        return FALSE;
    file.write(kMagic);
    file.write(m_state.data(), static_cast<qint64>(m_state.size()));
    return file.commit() ? TRUE : FALSE;
}

BOOL CXTPDockingPaneLayout::Load(const WCHAR* name)
{
    const CString path = PathOf(name);
    if (path.IsEmpty())
        return FALSE;
    QFile file(wq::toolkit::detail::ToQString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return FALSE;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith(kMagic) || bytes.size() == kMagic.size())
        return FALSE;
    // Reached after every check, so a failed Load keeps the state held before. The header is 10
    // bytes: a file of 110 gives a state of 100.
    m_state.assign(bytes.constData() + kMagic.size(), static_cast<size_t>(bytes.size() - kMagic.size()));
    return TRUE;
}
