#include "Nimbra/controls/WidgetAccess.h"

#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace nimbra::detail {

bool OpenUrl(const CString& url)
{
    const QUrl address(QString::fromUtf16(url.GetString(), url.GetLength()), QUrl::StrictMode);
    if (!address.isValid())
        return false;
    return QDesktopServices::openUrl(address);
}

void SetToolTip(HWND hwnd, const CString& text)
{
    if (QWidget* w = wq::mfc::WidgetOf(hwnd))
        w->setToolTip(QString::fromUtf16(text.GetString(), text.GetLength()));
}

CString GetToolTip(HWND hwnd)
{
    QWidget* w = wq::mfc::WidgetOf(hwnd);
    if (!w)
        return CString();
    const QString tip = w->toolTip();
    return CString(std::u16string(reinterpret_cast<const char16_t*>(tip.utf16()), static_cast<size_t>(tip.size())));
}

void AcceptMouse(HWND hwnd)
{
    if (QWidget* w = wq::mfc::WidgetOf(hwnd))
        w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void Beep() { QApplication::beep(); }

} // namespace nimbra::detail
