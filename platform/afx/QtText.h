#pragma once

// Text between the layers' UTF-16 strings and Qt's, for code that already uses Qt (the layers
// under the window system, not the headless code): one copy each way, no re-encoding.

#include <QString>

#include <string>
#include <string_view>

namespace wq::afx {

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString ToQString(const std::u16string& text) { return ToQString(std::u16string_view(text)); }
/** A zero-terminated text; null gives an empty one. */
inline QString ToQString(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

inline std::u16string FromQString(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

} // namespace wq::afx
