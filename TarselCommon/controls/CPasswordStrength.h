#pragma once

// Password strength: a score from 1 to 100 for a password typed for a user account, and a bar
// that shows the score with a word (Short, Weak, Good, Strong).

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageMap.h"

namespace wq {

class TARSELCOMMONGUI_API CPasswordStrengthManager {
public:
    static CPasswordStrengthManager* GetInstance();
    /** 0 for a null password, 1 for an empty one, 2 for the user name itself (any case);
     *  otherwise the lengths after removing repetitions plus the points of the rules, clamped
     *  to 1..100. A null user name counts as empty. Keeps no state. */
    int GetPasswordScore(const WCHAR* password, const WCHAR* userName);

    CPasswordStrengthManager(const CPasswordStrengthManager&) = delete;
    CPasswordStrengthManager& operator=(const CPasswordStrengthManager&) = delete;

protected:
    CPasswordStrengthManager() = default;
    /** The text without immediate repetitions of blocks of `length` characters. */
    static CString CheckRepetition(int length, CString text);
    /** Whether the whole text matches the pattern (Perl syntax; the patterns name ASCII
     *  classes, and any other character counts as neither letter, digit nor underscore). */
    bool IsMatch(const CString& text, const WCHAR* pattern);

    friend class CPasswordStrengthTestAccess;
};

} // namespace wq

class TARSELCOMMONGUI_API CPasswordStrengthControl : public CStatic {
    DECLARE_MESSAGE_MAP()

public:
    CPasswordStrengthControl();
    ~CPasswordStrengthControl() override;

    void SetPasswordStrength(int score, BOOL repaint);
    int GetPasswordStrengthScore() const { return m_strength; }
    void OnPaint();

    /** The translated word for a score: empty for 0, Short (1 and below), Weak (2-44), Good
     *  (45-74), Strong (75 and above). */
    CString GetPasswordStrength(int score) const;

protected:
    void drawPasswordStength(CDC* dc, CRect rect);

private:
    int m_strength = 0;
    ULONG_PTR m_gdiplusToken = 0;
};
