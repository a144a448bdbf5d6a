#pragma once

// The text settings of the "general" map that are stored one to one in a column of the settings
// database: loading and saving walk the same rows, so that a key and its column cannot drift
// apart. An empty value is saved as the row's default (a missing key must not make a save fail).

#include <string>

#include "TarselCommon/config/LocalAuthSettingsTable.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "TarselCommon/config/tables/WorkstationTables.h"

namespace wq::ctl {

template <class Record>
struct TextSetting {
    const char16_t* key;
    std::string Record::*column;
    const char* fallback;
};

inline constexpr TextSetting<CMsgVmsVmsProfile> kVmsProfileTexts[] = {
    {u"snapshotformat", &CMsgVmsVmsProfile::snapshot_format, "jpg"},
    {u"clipformat", &CMsgVmsVmsProfile::export_clip_format, "ava"},
    {u"viewmode", &CMsgVmsVmsProfile::viewer_mode, "original"},
    {u"show_ip", &CMsgVmsVmsProfile::show_nvr_ip, "true"},
    {u"export_clip_witheventlog", &CMsgVmsVmsProfile::export_clip_with_event_log, "N"},
    {u"show_translucent_window", &CMsgVmsVmsProfile::show_translucent_window, "Y"},
    {u"show_tooltip", &CMsgVmsVmsProfile::show_tooltip, "Y"},
    {u"default_ptz_mode", &CMsgVmsVmsProfile::default_ptz_mode, "N"},
    {u"font", &CMsgVmsVmsProfile::font, "Arial Unicode MS"},
};

// The sign-in password is not a plain row: its column holds it protected for the user.
inline constexpr TextSetting<CMsgVmsLocalAuthSettings> kLocalAuthTexts[] = {
    {u"auto_sign_in_username", &CMsgVmsLocalAuthSettings::auto_sign_in_username, ""},
    {u"enable_minimize", &CMsgVmsLocalAuthSettings::enable_minimize, ""},
    {u"enable_restore", &CMsgVmsLocalAuthSettings::enable_restore, ""},
    {u"check_close", &CMsgVmsLocalAuthSettings::check_close, ""},
    {u"check_config", &CMsgVmsLocalAuthSettings::check_config, ""},
    {u"close_key", &CMsgVmsLocalAuthSettings::close_key, ""},
};

inline constexpr TextSetting<CMsgVmsWinKeyLockSettings> kWinKeyLockTexts[] = {
    {u"hide_taskbar", &CMsgVmsWinKeyLockSettings::hide_taskbar, ""},
    {u"disable_alt_tab", &CMsgVmsWinKeyLockSettings::disable_alt_tab, ""},
    {u"disable_taskmanager", &CMsgVmsWinKeyLockSettings::disable_taskmanager, ""},
    {u"disable_ctrl_alt_del", &CMsgVmsWinKeyLockSettings::disable_ctrl_alt_del, ""},
    {u"disable_win_keys", &CMsgVmsWinKeyLockSettings::disable_win_keys, ""},
    {u"lock_windows", &CMsgVmsWinKeyLockSettings::lock_windows, ""},
};

} // namespace wq::ctl
