// "SysDateTimePick32": the date-time picker on QDateTimeEdit, with its display format given in
// the picker's own format language. A date picker's month calendar tells the parent when it
// drops down and when it closes (DTN_DROPDOWN, DTN_CLOSEUP).

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace wq::mfc::detail {

namespace {

/** The picker's format language in Qt's: literal text stays quoted, yyy is the full year, t and
 *  tt the one- and two-letter mark of the half day. */
QString PickerFormat(const QString& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c && c != QLatin1Char('\''))
            ++run;
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end + 1;
            // an empty pair quotes nothing (to Qt it would be a quote mark)
            if (end != i + 1)
                out += format.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('y'))
            out += run == 3 ? QStringLiteral("yyyy") : QString(run, c);
        else if (c == QLatin1Char('t'))
            out += run == 1 ? QStringLiteral("A") : QStringLiteral("AP");
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}

/** The calendar time of the fields; invalid when a field is out of range. */
QDateTime FromSystemTime(const SYSTEMTIME& in)
{
    const QDate date(in.wYear, in.wMonth, in.wDay);
    const QTime time(in.wHour, in.wMinute, in.wSecond, in.wMilliseconds);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

class DateTimeBridge final : public Bridged<QDateTimeEdit> {
public:
    using Bridged::Bridged;

    DWORD rangeFlags = 0; //< the bounds set through DTM_SETRANGE

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QDateTimeEdit* picker = this;
        switch (message) {
        case WM_GETTEXT: result = CopyOut(picker->text(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = picker->text().size(); return true;
        case DTM_GETSYSTEMTIME:
            if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam))
                *out = ToSystemTime(picker->dateTime());
            result = GDT_VALID;
            return true;
        case DTM_SETSYSTEMTIME: {
            const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
            const QDateTime t = in ? FromSystemTime(*in) : QDateTime();
            if (!t.isValid()) {
                result = FALSE;
                return true;
            }
            picker->setDateTime(t);
            result = TRUE;
            return true;
        }
        case DTM_SETRANGE: {
            const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
            const QDateTime low = (wParam & GDTR_MIN) && range ? FromSystemTime(range[0]) : QDateTime();
            const QDateTime high = (wParam & GDTR_MAX) && range ? FromSystemTime(range[1]) : QDateTime();
            if (((wParam & GDTR_MIN) && !low.isValid()) || ((wParam & GDTR_MAX) && !high.isValid()) ||
                (low.isValid() && high.isValid() && high < low)) {
                result = FALSE;
                return true;
            }
            if (low.isValid())
                picker->setMinimumDateTime(low);
            else
                picker->clearMinimumDateTime();
            if (high.isValid())
                picker->setMaximumDateTime(high);
            else
                picker->clearMaximumDateTime();
            rangeFlags = static_cast<DWORD>(wParam) & (GDTR_MIN | GDTR_MAX);
            result = TRUE;
            return true;
        }
        case DTM_GETRANGE:
            if (auto* range = reinterpret_cast<SYSTEMTIME*>(lParam)) {
                range[0] = (rangeFlags & GDTR_MIN) ? ToSystemTime(picker->minimumDateTime()) : SYSTEMTIME{};
                range[1] = (rangeFlags & GDTR_MAX) ? ToSystemTime(picker->maximumDateTime()) : SYSTEMTIME{};
            }
            result = static_cast<LRESULT>(rangeFlags);
            return true;
        case DTM_CLOSEMONTHCAL:
            if (QCalendarWidget* calendar = m_calendarMade ? calendarWidget() : nullptr)
                calendar->window()->hide();
            result = 0;
            return true;
        case DTM_SETFORMATW: {
            const auto* f = reinterpret_cast<const WCHAR*>(lParam);
            picker->setDisplayFormat(f ? PickerFormat(QString::fromUtf16(f)) : QStringLiteral("dd/MM/yyyy"));
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message == WM_CHAR && wParam >= u'0' && wParam <= u'9' && TypeDigit(static_cast<int>(wParam - u'0'))) {
            if (current)
                current->accept();
            defaulted = false; // the field took it: the line of text never sees the key
            result = 0;
            return true;
        }
        // F4 and Alt+Down drop the calendar down, as the arrow does
        const bool dropKey = (message == WM_KEYDOWN && wParam == VK_F4) || (message == WM_SYSKEYDOWN && wParam == VK_DOWN);
        if (!dropKey || !calendarPopup())
            return false;
        DropDown();
        if (current)
            current->accept();
        defaulted = false; // the widget has nothing more to do with the key
        result = 0;
        return true;
    }

    /** Drops the calendar down by pressing the picker's arrow. */
    void DropDown()
    {
        QStyleOptionComboBox combo;
        combo.initFrom(this);
        combo.editable = true;
        combo.subControls = QStyle::SC_All;
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, this);
        const QPointF at = arrow.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        const bool was = inBase;
        inBase = true;
        mousePressEvent(&press);
        inBase = was;
    }

protected:
    /** A press is what drops the calendar down: it is made then, not with the picker (making a
     *  month calendar costs more than the picker itself, and a form holds several pickers that
     *  are seldom dropped down). */
    void mousePressEvent(QMouseEvent* e) override
    {
        MakeCalendar();
        QDateTimeEdit::mousePressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QDateTimeEdit::focusInEvent(e);
        // the current field shows highlighted while the picker has the focus: typing goes there
        m_typed.clear();
        if (sectionCount() > 0)
            SelectField(std::clamp(currentSectionIndex(), 0, sectionCount() - 1));
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QCalendarWidget* calendar = m_calendarMade ? calendarWidget() : nullptr;
        if (impl->hwnd && calendar && watched == calendar->window() && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
            NMHDR n{impl->hwnd, impl->id, e->type() == QEvent::Show ? DTN_DROPDOWN : DTN_CLOSEUP};
            SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
        }
        return QDateTimeEdit::eventFilter(watched, e);
    }

private:
    /** Makes the drop-down calendar once, watches its window, which Qt shows and hides on its
     *  own, and has it take the picker's look before it first shows. */
    void MakeCalendar()
    {
        if (m_calendarMade || !calendarPopup())
            return;
        QCalendarWidget* calendar = calendarWidget();
        if (!calendar)
            return; // a format without a date: no calendar to drop down
        m_calendarMade = true;
        calendar->window()->installEventFilter(this);
        LatePartMade(this, calendar->window());
    }

    /** What a field takes: the most digits and the smallest and largest number. */
    struct Field {
        int digits = 0; //< 0: not a field of digits
        int low = 0;
        int high = 0;
    };

    Field FieldOf(Section section) const
    {
        switch (section) {
        case DaySection: return {2, 1, 31};
        case MonthSection: return {2, 1, 12};
        case YearSection: return displayFormat().contains(QLatin1String("yyyy")) ? Field{4, 1, 9999} : Field{2, 0, 99};
        case HourSection: return TwelveHours() ? Field{2, 1, 12} : Field{2, 0, 23};
        case MinuteSection:
        case SecondSection: return {2, 0, 59};
        case MSecSection: return {3, 0, 999};
        default: return {};
        }
    }

    /** The hours are shown from 1 to 12 with the half-day mark. */
    bool TwelveHours() const
    {
        QString format = displayFormat();
        format.remove(QRegularExpression(QStringLiteral("'[^']*'")));
        return format.contains(QLatin1Char('A'), Qt::CaseInsensitive);
    }

    /** Makes field `index` the current one, its text highlighted. */
    void SelectField(int index)
    {
        setCurrentSectionIndex(index);
        setSelectedSection(sectionAt(index));
    }

    /**
     * A digit typed into the current field. The field takes the digits typed into it since it
     * became current as its number, starting over from the digit when the number would be too
     * large; once no further digit could fit, the next field becomes current, so that a whole
     * date is typed in one go. A year changes once all its digits are typed. False when the
     * current field takes no digits (the half-day mark).
     */
    bool TypeDigit(int digit)
    {
        const int index = currentSectionIndex();
        const Section section = sectionAt(index);
        const Field field = FieldOf(section);
        if (field.digits == 0)
            return false;
        if (index != m_typedField)
            m_typed.clear();
        m_typedField = index;
        m_typed += QChar(u'0' + digit);
        if (m_typed.toInt() > field.high)
            m_typed = QString(QChar(u'0' + digit));
        const int value = m_typed.toInt();
        const bool full = m_typed.size() >= field.digits || value * 10 > field.high;
        if (value >= field.low && (section != YearSection || full))
            SetField(section, value);
        if (full) {
            m_typed.clear();
            if (value >= field.low && index + 1 < sectionCount())
                ++m_typedField;
        }
        SelectField(m_typedField);
        return true;
    }

    void SetField(Section section, int value)
    {
        QDate d = date();
        QTime t = time();
        const auto dayIn = [](int year, int month, int day) { return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth())); };
        switch (section) {
        case DaySection: d = dayIn(d.year(), d.month(), value); break;
        case MonthSection: d = dayIn(d.year(), value, d.day()); break;
        case YearSection: d = dayIn(FieldOf(section).digits == 2 ? d.year() / 100 * 100 + value : value, d.month(), d.day()); break;
        case HourSection: {
            // a twelve-hour field keeps the half of the day
            const int hour = TwelveHours() ? value % 12 + (t.hour() >= 12 ? 12 : 0) : value;
            t = QTime(hour, t.minute(), t.second(), t.msec());
            break;
        }
        case MinuteSection: t = QTime(t.hour(), value, t.second(), t.msec()); break;
        case SecondSection: t = QTime(t.hour(), t.minute(), value, t.msec()); break;
        case MSecSection: t = QTime(t.hour(), t.minute(), t.second(), value); break;
        default: return;
        }
        if (d.isValid() && t.isValid())
            setDateTime(QDateTime(d, t)); // the range brings it inside; the parent hears of it
    }

    bool m_calendarMade = false; //< the drop-down calendar is made and watched
    QString m_typed;        //< the digits typed into the current field so far
    int m_typedField = -1;  //< the field they were typed into
};

} // namespace

Bridge* MakeDateTime(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new DateTimeBridge(std::move(args.impl), args.parent);
    w->setDateTime(QDateTime::currentDateTime());
    // a date picker drops a month calendar down; with up-down arrows (times too) it has none
    w->setCalendarPopup(!(args.style & DTS_UPDOWN));
    QObject::connect(w, &QDateTimeEdit::dateTimeChanged, w, [rec](const QDateTime& t) {
        NMDATETIMECHANGE change{};
        change.nmhdr = NMHDR{rec->hwnd, rec->id, DTN_DATETIMECHANGE};
        change.dwFlags = GDT_VALID;
        change.st = ToSystemTime(t);
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&change));
    });
    return w;
}

} // namespace wq::mfc::detail
