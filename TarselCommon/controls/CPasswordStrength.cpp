/*
 * Turns a password into a number by fixed rules, and paints such a number as a coloured bar with a
 * word. The two classes do not call each other: a caller takes the result of GetPasswordScore and
 * hands it to SetPasswordStrength, which stores it for the next paint. Scoring adds up four
 * collapsed lengths and then adjusts the sum through pattern tests.
 */
#include "TarselCommon/controls/CPasswordStrength.h"

#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CWqdBufferDC.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/gdiplus/Gdiplus.h"

#include <algorithm>
#include <regex>
#include <string>

namespace wq {

CPasswordStrengthManager* CPasswordStrengthManager::GetInstance()
{
    static CPasswordStrengthManager manager;
    return &manager;
}

CString CPasswordStrengthManager::CheckRepetition(int length, CString text)
{
    const int n = length;
    const int size = text.GetLength();
    CString result;
    if (n <= 0)
        return text;
    int i = 0;
    while (i < size) {
        // A block is skipped while the same block follows it, so the last copy of a run stays:
        // with length 2, "ababab" jumps from 0 to 2 to 4 and then copies "ab". On a mismatch one
        // character is copied, so a block may begin at any offset.
        if (i + 2 * n <= size && text.Mid(i, n) == text.Mid(i + n, n)) {
            i += n;
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}

bool CPasswordStrengthManager::IsMatch(const CString& text, const WCHAR* pattern)
{
    // The patterns are ASCII; every other character becomes a byte that is no letter, digit or
    // underscore, so that each character of the text stays one character of the subject.
    auto narrow = [](const WCHAR* s, int length) {
        std::string out;
        out.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            out += s[i] < 0x80 && s[i] != 0 ? static_cast<char>(s[i]) : '\x01';
        return out;
    };
    const CString p(pattern);
    try {
        const std::regex re(narrow(p.GetString(), p.GetLength()), std::regex::ECMAScript);
        return std::regex_match(narrow(text.GetString(), text.GetLength()), re);
    } catch (const std::regex_error&) {
        // A pattern that does not compile and a match the regex library gives up on both count as
        // no match.
        return false;
    }
}

int CPasswordStrengthManager::GetPasswordScore(const WCHAR* password, const WCHAR* userName)
{
    if (!password)
        return 0;
    const CString p(password);
    if (p.IsEmpty())
        return 1;
    CString lowerPassword = p;
    lowerPassword.MakeLower();
    CString lowerUser(userName ? userName : u"");
    lowerUser.MakeLower();
    if (lowerPassword == lowerUser)
        return 2;

    // The text is measured four times, so a password without repetitions earns four points per
    // character. "Ab1!" gets 16, then 10 each for mixed case, letter with digit, digit with symbol
    // and letter with symbol, less 10 for having a letter: 46.
    int score = 0;
    for (int n = 1; n <= 4; ++n)
        score += CheckRepetition(n, p).GetLength();

    const bool letter = IsMatch(p, u".*[a-zA-Z].*");
    const bool digit = IsMatch(p, u".*[0-9].*");
    // The underscore is a word character and so no symbol here, while a non-ASCII letter is one.
    const bool symbol = IsMatch(p, u".*[\\W].*");
    if (IsMatch(p, u"(.*[\\d].*[\\d].*)"))
        score += 5;
    if (IsMatch(p, u"(.*[\\W].*[\\W].*)"))
        score += 5;
    if (IsMatch(p, u"(.*[a-z].*[A-Z].*)|(.*[A-Z].*[a-z].*)"))
        score += 10;
    if (letter && digit)
        score += 10;
    if (digit && symbol)
        score += 10;
    if (IsMatch(p, u"(.*[a-zA-Z].*)") && symbol)
        score += 10;
    // every password with a letter loses these points too, as the original rule does
    if (IsMatch(p, u"[0-9]*") || IsMatch(p, u"(.*[a-zA-Z].*)"))
        score -= 10;
    // Looks for the password inside the user name, not the reverse: "adm" loses points for the
    // user "admin".
    if (lowerUser.Find(lowerPassword) >= 0)
        score -= 10;
    return std::clamp(score, 1, 100);
}

} // namespace wq

BEGIN_MESSAGE_MAP(CPasswordStrengthControl, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPasswordStrengthControl::CPasswordStrengthControl()
{
    // Each control holds its own token, so this start is paired with the shutdown in its
    // destructor. GDI+ objects must not outlive that shutdown; the drawing code keeps them as
    // locals.
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
}

CPasswordStrengthControl::~CPasswordStrengthControl() { Gdiplus::GdiplusShutdown(m_gdiplusToken); }

void CPasswordStrengthControl::SetPasswordStrength(int score, BOOL repaint)
{
    m_strength = score;
    if (repaint && m_hWnd)
        Invalidate();
}

CString CPasswordStrengthControl::GetPasswordStrength(int score) const
{
    if (score == 0)
        return CString();
    const char16_t* key = u"@#Strong@@1-password strength tag-100406";
    if (score <= 1)
        key = u"@#Short@@1-password strength tag-100406";
    else if (score <= 44)
        key = u"@#Weak@@1-password strength tag-100406";
    else if (score <= 74)
        key = u"@#Good@@1-password strength tag-100406";
    return CString(wq::CMultiLanguage2::Trans(key));
}

void CPasswordStrengthControl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Declared after paint and so destroyed before it: the buffer's destructor copies the picture
    // while the paint DC is still valid.
    CWqdBufferDC buffer(paint.GetSafeHdc(), client);
    if (!buffer.GetSafeHdc())
        return;
    drawPasswordStength(&buffer, client);
}

void CPasswordStrengthControl::drawPasswordStength(CDC* dc, CRect rect)
{
    using namespace Gdiplus;
    Graphics g(dc->GetSafeHdc());
    const Rect area(rect.left, rect.top, rect.Width(), rect.Height());
    LinearGradientBrush gradient(area, Color(255, 205, 92, 92), Color(255, 0, 128, 0), LinearGradientModeHorizontal);
    g.FillRectangle(&gradient, area);

    // The gradient spans the full width and the rest is veiled, so a colour keeps its place
    // whatever the score: at 46, a bar of 200 pixels shows 92 clear and 108 veiled.
    const int covered = rect.Width() * m_strength / 100;
    SolidBrush veil(Color(200, 225, 240, 255));
    g.FillRectangle(&veil, Rect(rect.left + covered, rect.top, rect.Width() - covered, rect.Height()));

    const CString word = GetPasswordStrength(m_strength);
    if (word.IsEmpty())
        return;
    const CString face = wq::CGuiProfiler::GetInstance()->GetFontName();
    const Font font(face.GetString(), 8, FontStyleRegular, UnitPoint);
    SolidBrush black(Color(255, 0, 0, 0));
    g.DrawString(word.GetString(), word.GetLength(), &font, PointF(REAL(rect.left), REAL(rect.top)), &black);
}
