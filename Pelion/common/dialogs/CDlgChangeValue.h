#pragma once

// Changes the close key: the user types the current key, the new key and the new key again, and
// sees the new key's strength. The keys are never kept in clear: the current key is checked
// against its stored digest, and the accepted new key is handed back as a new digest. With no key
// yet the current field is read-only. An empty new key (both new fields left empty) is handed
// back as no key: the caller decides what it means.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/rules/CloseKey.h"
#include "TarselCommon/controls/CBkTextEdit.h"
#include "TarselCommon/controls/CPasswordStrength.h"
#include "TarselCommon/controls/CWqdWnd.h"

class CDlgChangeValue : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kHintColour = 0xA0A0A0;
    static constexpr COLORREF kErrorColour = 0x5555FF;

    /** `valueName` as shown (for example the translated "Close Key"); `current` the stored key
     *  (no key: none yet). */
    CDlgChangeValue(const CString& valueName, const pelion::CloseKey& current, CWnd* parent = nullptr);

    /** The accepted new key, as its digest; no key before OK and after an empty new key. */
    const pelion::CloseKey& GetNewValue() const { return m_newValue; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnChangeNewValue();

    enum Field { Current, New, Confirm };
    CWqdEdit& Edit(Field field) { return *m_edits[field]; }
    CPasswordStrengthControl& Strength() { return m_strength; }
    /** The hint the field shows while empty, and whether it is an error. */
    const CString& Hint(Field field) const { return m_hints[field]; }
    bool ShowsError(Field field) const { return m_errors[field]; }

private:
    /** A translated text with the value name in lower case. */
    CString Lower(const WCHAR* key) const;
    void SetHint(Field field, const CString& hint, bool error);

    CString m_valueName;
    CString m_lowerName;
    pelion::CloseKey m_currentValue;
    pelion::CloseKey m_newValue;
    CWqdEdit m_current;
    CWqdEdit m_new;
    CWqdEdit m_confirm;
    CPasswordStrengthControl m_strength;
    CWqdEdit* m_edits[3] = {&m_current, &m_new, &m_confirm};
    CString m_hints[3];
    bool m_errors[3] = {};
};
