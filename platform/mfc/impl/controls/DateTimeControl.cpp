// "SysDateTimePick32": the date-time picker on QDateTimeEdit, with its display format given in
// the picker's own format language. A date picker's month calendar tells the parent when it
// drops down and when it closes (DTN_DROPDOWN, DTN_CLOSEUP).

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QMouseEvent>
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
            if (QCalendarWidget* calendar = calendarPopup() ? calendarWidget() : nullptr)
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
        QDateTimeEdit::mousePressEvent(&press);
        inBase = was;
    }

    /** Watches the drop-down calendar's window, which Qt shows and hides on its own. */
    void WatchCalendar()
    {
        if (QCalendarWidget* calendar = calendarPopup() ? calendarWidget() : nullptr)
            calendar->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QCalendarWidget* calendar = calendarPopup() ? calendarWidget() : nullptr;
        if (impl->hwnd && calendar && watched == calendar->window() && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
            NMHDR n{impl->hwnd, impl->id, e->type() == QEvent::Show ? DTN_DROPDOWN : DTN_CLOSEUP};
            SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
        }
        return QDateTimeEdit::eventFilter(watched, e);
    }
};

} // namespace

Bridge* MakeDateTime(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new DateTimeBridge(std::move(args.impl), args.parent);
    w->setDateTime(QDateTime::currentDateTime());
    // a date picker drops a month calendar down; with up-down arrows (times too) it has none
    w->setCalendarPopup(!(args.style & DTS_UPDOWN));
    w->WatchCalendar();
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
