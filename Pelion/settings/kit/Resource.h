#pragma once

// Template and control identifiers of the settings pages and their containers.

namespace pelion::settings::res {

inline constexpr unsigned IDD_PAGE_CONTAINER = 605;
inline constexpr unsigned IDD_PAGE_FORM_VIEW = 606;
inline constexpr unsigned IDD_SCROLL_FORM = 623;
inline constexpr int IDC_APPLY = 470;
inline constexpr int IDC_COPY_TO = 1035;
inline constexpr int IDC_DEFAULT_SETTING = 1021;
inline constexpr int IDC_BUTTON_SEPARATOR = 1022;
inline constexpr int IDC_PAGE_TABS = 1500;
inline constexpr int IDC_SCROLL_FORM = 1501;
// The line and button a page host shows while pages keep edits through a change made meanwhile.
inline constexpr int IDC_CHANGED_MEANWHILE = 1502;
inline constexpr int IDC_RELOAD_CHANGED = 1503;
inline constexpr int IDI_PAGE_CONTAINER = 128;

// The page shown in place of the pages the account may not see.
inline constexpr unsigned IDD_NO_PERMISSION_PAGE = 2601;

// Recorder mail page.
inline constexpr unsigned IDD_MAIL_PAGE = 651;
inline constexpr int IDC_MAIL_SENDER = 1541;
inline constexpr int IDC_MAIL_TEST = 1080;
inline constexpr int IDC_MAIL_SERVER = 1587;
inline constexpr int IDC_MAIL_AUTH = 1287;
inline constexpr int IDC_MAIL_ACCOUNT = 1584;
inline constexpr int IDC_MAIL_PASSWORD = 1586;
inline constexpr int IDC_MAIL_PORT = 1585;
inline constexpr int IDC_MAIL_ENCRYPTION = 1167;
inline constexpr int IDC_MAIL_PER_DAY = 1580;
inline constexpr int IDC_MAIL_INTERVAL = 1579;
inline constexpr int IDC_MAIL_ATTACH = 1272;
inline constexpr int IDC_MAIL_RESOLUTION = 1206;
inline constexpr int IDC_MAIL_FORMAT = 1200;
inline constexpr int IDC_MAIL_PICTURES = 1202;
inline constexpr int IDC_MAIL_SENDER_LABEL = 1944;
inline constexpr int IDC_MAIL_SERVER_LABEL = 1945;
inline constexpr int IDC_MAIL_ACCOUNT_LABEL = 1946;
inline constexpr int IDC_MAIL_PASSWORD_LABEL = 1948;
inline constexpr int IDC_MAIL_PORT_LABEL = 1950;
inline constexpr int IDC_MAIL_ENCRYPTION_LABEL = 1952;
inline constexpr int IDC_MAIL_INTERVAL_LABEL = 1305;
inline constexpr int IDC_MAIL_PER_DAY_LABEL = 1306;
inline constexpr int IDC_MAIL_AUTH_LINE = 2742;
inline constexpr int IDC_MAIL_SMTP_LINE = 2697;
inline constexpr int IDC_MAIL_RULE_LINE = 2698;
inline constexpr int IDC_MAIL_RESOLUTION_LABEL = 1207;
inline constexpr int IDC_MAIL_FORMAT_LABEL = 1201;
inline constexpr int IDC_MAIL_PICTURES_LABEL = 1203;

// Information pages (accounts and groups).
inline constexpr unsigned IDD_INFO_PAGE = 579;
inline constexpr int IDC_INFO_PLACEHOLDER = 2037;
inline constexpr int IDC_INFO_GRID = 233;

} // namespace pelion::settings::res
