/*
 * Hands a path or URL to the desktop's handler through Qt and reports the outcome as a small
 * integer cast to HINSTANCE, which callers compare with 32.
 */
#include "platform/mfc/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(code)); }

} // namespace

HINSTANCE ShellExecuteW(HWND, const WCHAR* operation, const WCHAR* file, const WCHAR* parameters, const WCHAR*, int)
{
    const QString verb = operation ? QString::fromUtf16(operation) : QString();
    if ((!verb.isEmpty() && verb.compare(u"open", Qt::CaseInsensitive) != 0) || (parameters && *parameters))
        return Result(SE_ERR_ACCESSDENIED);
    const QString target = file ? QString::fromUtf16(file).trimmed() : QString();
    if (target.isEmpty())
        return Result(SE_ERR_FNF);
    QUrl url;
    // a scheme of two letters or more: an address; otherwise a path (a drive letter is a path)
    const qsizetype colon = target.indexOf(u':');
    if (colon > 1 && !target.startsWith(u'/')) {
        url = QUrl(target, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty())
            return Result(SE_ERR_FNF);
    } else {
        const QFileInfo info(target);
        if (!info.exists())
            return Result(SE_ERR_FNF);
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    // 42 has no meaning beyond being above 32, the limit for success.
    return QDesktopServices::openUrl(url) ? Result(42) : Result(SE_ERR_NOASSOC);
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}
