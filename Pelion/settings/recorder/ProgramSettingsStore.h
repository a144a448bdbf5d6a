#pragma once

// The program settings record as a field store: a key names an entry of the general map, or of
// the sound map when it begins with "alarm:". What a page writes is set in the map; a key the map
// lacks reads as empty.

#include "Pelion/settings/kit/FieldTable.h"
#include "TarselKernel/elements/KernelTags.h"

#include <string_view>

namespace pelion::settings::recorder {

class ProgramSettingsStore final : public FieldStore {
public:
    explicit ProgramSettingsStore(wq::ConfigPelion& settings) : m_settings(settings) {}

    CString Get(const WCHAR* key) const override
    {
        CString value;
        const WCHAR* name = key;
        Map(name).Lookup(name, value);
        return value;
    }
    void Set(const WCHAR* key, const CString& value) override
    {
        const WCHAR* name = key;
        Map(name).SetAt(name, value);
    }

private:
    /** The map of the key, with `key` moved past a map prefix. */
    CMapStringToString& Map(const WCHAR*& key) const
    {
        constexpr std::u16string_view kSound = u"alarm:";
        if (std::u16string_view(key).substr(0, kSound.size()) == kSound) {
            key += kSound.size();
            return m_settings.alarm;
        }
        return m_settings.general;
    }
    wq::ConfigPelion& m_settings;
};

} // namespace pelion::settings::recorder
