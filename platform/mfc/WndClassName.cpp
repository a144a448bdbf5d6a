/*
 * Derives a window's class name from the kind recorded in its layer object, through a fixed
 * mapping, so several kinds can share one name and the name passed at creation plays no part.
 */
#include "platform/mfc/WndClassName.h"

#include <algorithm>
#include <string_view>

#include "platform/mfc/impl/WndImpl.h"
#include "platform/win/WinError.h"

using wq::mfc::detail::WndKind;

namespace {

// The views point at string literals, so they stay valid after the return. A kind without a name
// yields an empty view.
std::u16string_view NameOf(WndKind kind)
{
    switch (kind) {
    case WndKind::Button:
    case WndKind::GroupBox:
    case WndKind::OwnerDrawButton:
        return u"Button";
    case WndKind::Static:
        return u"Static";
    case WndKind::Edit:
    case WndKind::MultiEdit:
        return u"Edit";
    case WndKind::ComboBox:
        return u"ComboBox";
    case WndKind::ListBox:
        return u"ListBox";
    case WndKind::Progress:
        return u"msctls_progress32";
    case WndKind::Slider:
        return u"msctls_trackbar32";
    case WndKind::DateTime:
        return u"SysDateTimePick32";
    case WndKind::IpAddress:
        return u"SysIPAddress32";
    case WndKind::Tab:
        return u"SysTabControl32";
    case WndKind::ListView:
        return u"SysListView32";
    case WndKind::Header:
        return u"SysHeader32";
    case WndKind::TreeView:
        return u"SysTreeView32";
    case WndKind::Spin:
        return u"msctls_updown32";
    case WndKind::RichEdit:
        return u"RichEdit20W";
    case WndKind::Dialog:
        return u"#32770";
    case WndKind::Window:
        break;
    }
    return {};
}

} // namespace

int GetClassNameW(HWND hwnd, WCHAR* buffer, int maxCount)
{
    const wq::mfc::detail::WndImpl* impl = wq::mfc::detail::ImplOf(hwnd);
    if (!impl) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Leaves the last error untouched, unlike the bad handle above, which is tested first.
    if (!buffer || maxCount <= 0)
        return 0;
    const std::u16string_view name = NameOf(impl->kind);
    // maxCount is at least 1 here, so the subtraction cannot wrap to a huge size. "ComboBox" with
    // maxCount 6 copies "Combo" and puts the zero at index 5.
    const size_t count = std::min(name.size(), static_cast<size_t>(maxCount - 1));
    std::copy_n(name.data(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}
