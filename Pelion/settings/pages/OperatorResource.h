#pragma once

// Template and control identifiers of the alarm-rule summary, map, digital I/O and account pages
// and of the account dialogs.

namespace pelion::settings::res {

// Alarm-rule summary page.
inline constexpr unsigned IDD_RULE_SUMMARY_PAGE = 580;
inline constexpr int IDC_RULE_SUMMARY_PLACEHOLDER = 2037;
inline constexpr int IDC_RULE_SUMMARY_GRID = 233;

// Digital input and output page.
inline constexpr unsigned IDD_DIO_PAGE = 608;
inline constexpr int IDC_DIO_INPUT = 1164;
inline constexpr int IDC_DIO_OUTPUT = 1165;
inline constexpr int IDC_DIO_INPUT_NAME = 1526;
inline constexpr int IDC_DIO_OUTPUT_NAME = 1527;
inline constexpr int IDC_DIO_PULSE = 1528;
inline constexpr int IDC_DIO_INPUT_ENABLED = 1275;
inline constexpr int IDC_DIO_OUTPUT_ENABLED = 1279;
inline constexpr int IDC_DIO_INPUT_OPEN = 1759;
inline constexpr int IDC_DIO_INPUT_CLOSED = 1758;
inline constexpr int IDC_DIO_OUTPUT_OPEN = 1766;
inline constexpr int IDC_DIO_OUTPUT_CLOSED = 1763;
inline constexpr int IDC_DIO_OUTPUT_OPEN_PULSE = 1767;
inline constexpr int IDC_DIO_OUTPUT_CLOSED_PULSE = 1765;
inline constexpr int IDC_DIO_INITIAL_ON = 1761;
inline constexpr int IDC_DIO_INITIAL_OFF = 1760;
inline constexpr int IDC_DIO_INITIAL_RESERVE = 1762;
inline constexpr int IDC_DIO_INPUT_STATUS = 2025;
inline constexpr int IDC_DIO_OUTPUT_STATUS = 2026;
inline constexpr int IDC_DIO_TEST_ON = 1083;
inline constexpr int IDC_DIO_TEST_OFF = 1082;
inline constexpr int IDC_DIO_TEST_PULSE = 1085;

} // namespace pelion::settings::res
