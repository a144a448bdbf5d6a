#pragma once

// What the catalogue's source files share and nothing else includes: the names of the pages whose
// place in a save is fixed, and the record of a page object.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/ElementUpdate.h"

#include <memory>

class CWnd;

namespace pelion::settings::catalogue {

// The pages a save names by their part in it; a page that is not built is not in the table, and
// its step does nothing.
inline constexpr char16_t kBasicPage[] = u"CPageVantorBasicSetting";
inline constexpr char16_t kDisplayPage[] = u"CPageVantorDisplaySetting";
inline constexpr char16_t kAdminOnlyPage[] = u"CPageVantorAdminOnly";
inline constexpr char16_t kHierarchyPage[] = u"CPageVantorHierarchySetting";
inline constexpr char16_t kMailPage[] = u"CPageVantorMailSetting";
inline constexpr char16_t kHardwareMonitorPage[] = u"CPageHardwareMonitorSetting";
inline constexpr char16_t kMultiMonitorPage[] = u"CPageMultiMonitorSetting";
inline constexpr char16_t kMapConfigPage[] = u"CPageMapConfig";
inline constexpr char16_t kMapHierarchyPage[] = u"CPageMapHierarchy";

} // namespace pelion::settings::catalogue

/** A page object and the element it was last loaded from (kept alive while the page shows it). */
struct CSettingPageCatalog::Made {
    std::unique_ptr<CWnd> page;
    std::shared_ptr<wq::CElementBase> loadedWith;
    /** The element as the page was loaded from it, or as its last save wrote it: what a change
     *  reported meanwhile is compared with. */
    std::shared_ptr<const wq::CElementBase> shownAs;
};

/** One page of a camera tree's selection: a vendor page of the row, or a shared page. */
struct CSettingPageCatalog::ChannelEntry {
    char letter = 0;                                      //< its tab letter
    const pelion::settings::ChannelPage* vendor = nullptr; //< null for the shared pages S, A, D
    const char16_t* name = nullptr;
    CBasicPage* page = nullptr;
};
