#include "Nimbra/controls/DateTimeAccess.h"

#include "platform/mfc/QtBridge.h"

#include <QDateTimeEdit>

namespace nimbra::detail {

namespace {

QDateTimeEdit* Picker(HWND hwnd)
{
    return qobject_cast<QDateTimeEdit*>(wq::mfc::WidgetOf(hwnd));
}

QString ToQt(const CString& s)
{
    return QString::fromUtf16(s.GetString(), s.GetLength());
}

} // namespace

CString DateTimeQtFormat(const WCHAR* format)
{
    // Literal runs become one quoted Qt literal; an empty quote pair adds nothing.
    CString out;
    CString literal;
    auto flush = [&] {
        if (literal.IsEmpty())
            return;
        CString quoted = literal;
        quoted.Replace(u"'", u"''");
        out += u"'";
        out += quoted;
        out += u"'";
        literal.Empty();
    };
    const CString f = format ? format : u"";
    for (int i = 0; i < f.GetLength();) {
        const WCHAR ch = f[i];
        if (ch == u'\'') {
            int j = i + 1;
            while (j < f.GetLength() && f[j] != u'\'')
                literal += CString(f[j++]);
            i = j + 1;
            continue;
        }
        if (ch == u'y' || ch == u'M' || ch == u'd' || ch == u'H' || ch == u'h' || ch == u'm' || ch == u's' || ch == u't') {
            int j = i;
            while (j < f.GetLength() && f[j] == ch)
                ++j;
            const int run = j - i;
            flush();
            if (ch == u'y')
                out += run >= 3 ? u"yyyy" : u"yy";
            else if (ch == u't')
                out += u"AP";
            else
                out += f.Mid(i, run);
            i = j;
            continue;
        }
        literal += CString(ch);
        ++i;
    }
    flush();
    return out;
}

bool DateTimeSetFormat(HWND hwnd, const WCHAR* format)
{
    QDateTimeEdit* picker = Picker(hwnd);
    if (!picker)
        return false;
    picker->setDisplayFormat(ToQt(DateTimeQtFormat(format)));
    return true;
}

bool DateTimeGet(HWND hwnd, SYSTEMTIME& time)
{
    QDateTimeEdit* picker = Picker(hwnd);
    if (!picker)
        return false;
    const QDateTime t = picker->dateTime();
    time.wYear = static_cast<WORD>(t.date().year());
    time.wMonth = static_cast<WORD>(t.date().month());
    time.wDayOfWeek = static_cast<WORD>(t.date().dayOfWeek() % 7);
    time.wDay = static_cast<WORD>(t.date().day());
    time.wHour = static_cast<WORD>(t.time().hour());
    time.wMinute = static_cast<WORD>(t.time().minute());
    time.wSecond = static_cast<WORD>(t.time().second());
    time.wMilliseconds = static_cast<WORD>(t.time().msec());
    return true;
}

bool DateTimeSet(HWND hwnd, const SYSTEMTIME& time)
{
    QDateTimeEdit* picker = Picker(hwnd);
    if (!picker)
        return false;
    const QDate date(time.wYear, time.wMonth, time.wDay);
    const QTime clock(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    if (!date.isValid() || !clock.isValid())
        return false;
    picker->setDateTime(QDateTime(date, clock));
    return true;
}

CString DateTimeText(HWND hwnd)
{
    QDateTimeEdit* picker = Picker(hwnd);
    if (!picker)
        return CString();
    const QString text = picker->text();
    return CString(reinterpret_cast<const char16_t*>(text.utf16()));
}

} // namespace nimbra::detail
