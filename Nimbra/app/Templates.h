#pragma once

#include "platform/mfc/Dialog.h"

#include <vector>

namespace nimbra::detail {

// Styles the window layer does not name; values as the templates store them.
constexpr DWORD kDtsRightAlign = 0x0020;
constexpr DWORD kSsGrayFrame = 0x0008;
constexpr DWORD kLvsReport = 0x0001;
constexpr DWORD kLvsSingleSel = 0x0004;
constexpr DWORD kWsExComposited = 0x02000000;
constexpr DWORD kWsExNoActivate = 0x08000000;

// Class names of the controls this library makes itself (the layer makes them plain windows).
inline constexpr const WCHAR* kIpAddressClass = u"SysIPAddress32";
inline constexpr const WCHAR* kRichEditClass = u"RichEdit20W";
inline constexpr const WCHAR* kDateTimeClass = u"SysDateTimePick32";
inline constexpr const WCHAR* kListViewClass = u"SysListView32";

std::vector<wq::mfc::DialogTemplate> DialogTemplates();

} // namespace nimbra::detail
