// "SysIPAddress32": four number fields separated by dots. Typing fills a field; a dot (or a space)
// moves to the next field, as does a third digit; a fourth digit goes on in the next field; the
// arrows and Backspace cross the field ends. A field keeps to its range (0 to 255 unless
// IPM_SETRANGE narrowed it) when the typing leaves it. The window text is the dotted address.

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

namespace wq::mfc::detail {

namespace {

constexpr int kFields = 4;

// The box creates the fields and each field calls back into the box, so the field's method bodies
// come after the box's full definition.
class IpAddressWidget;

/** One number field. */
class IpField final : public QLineEdit {
public:
    IpField(IpAddressWidget* box, int index);
    int index() const { return m_index; }
    bool fresh = false; //< entered by the typing moving on; the next dot stays here

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    IpAddressWidget* m_box;
    int m_index;
};

// Holds the four fields with their ranges and last reported values. The fields handle keys and
// focus and call Clamp and Enter here; text changes reach the parent window through FieldChanged.
class IpAddressWidget : public QWidget {
public:
    explicit IpAddressWidget(QWidget* parent) : QWidget(parent)
    {
        for (int i = 0; i < kFields; ++i) {
            auto* f = new IpField(this, i);
            m_fields[static_cast<size_t>(i)] = f;
            QObject::connect(f, &QLineEdit::textChanged, this, [this, i] { FieldChanged(i); });
        }
        // Focus given to the box itself lands in the first field.
        setFocusProxy(m_fields[0]);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

    // Null until MakeIpAddress sets it after construction, so FieldChanged and Focus check it
    // before notifying.
    WndImpl* owner = nullptr;

    // Null for an index outside 0 to 3. Enter checks for that; Value and SetValue do not, so their
    // index must be valid.
    IpField* Field(int i) const { return i >= 0 && i < kFields ? m_fields[static_cast<size_t>(i)] : nullptr; }

    /** A field's value: -1 when blank. */
    int Value(int i) const
    {
        const QString t = Field(i)->text();
        if (t.isEmpty())
            return -1;
        // Three typed digits can reach 999, which reads as 255 even before Clamp has rewritten the
        // text.
        return std::min(t.toInt(), 255);
    }

    // A negative value blanks the field, the counterpart of Value's -1. The field's range is not
    // applied here.
    void SetValue(int i, int value) { Field(i)->setText(value < 0 ? QString() : QString::number(value)); }

    void SetRange(int i, int low, int high)
    {
        // Bounds given in reverse are swapped, because std::clamp in Clamp needs low <= high.
        m_low[static_cast<size_t>(i)] = std::clamp(std::min(low, high), 0, 255);
        m_high[static_cast<size_t>(i)] = std::clamp(std::max(low, high), 0, 255);
    }

    /** Keeps a field to its range, once the typing leaves it. */
    void Clamp(int i)
    {
        const int v = Value(i);
        // A blank field stays blank rather than becoming the low bound.
        if (v < 0)
            return;
        const int clamped = std::clamp(v, m_low[static_cast<size_t>(i)], m_high[static_cast<size_t>(i)]);
        // The text is compared too, since the value alone can hide a difference: "007" reads as 7
        // and is rewritten as "7", and "999" reads as 255 and becomes "255".
        if (clamped != v || QString::number(v) != Field(i)->text())
            SetValue(i, clamped);
    }

    /** Moves the typing to field `i`: its whole text selected, or the cursor at `cursor`. */
    void Enter(int i, int cursor = -1)
    {
        IpField* f = Field(i);
        if (!f)
            return;
        // While this is set, focusInEvent leaves the selection alone, so that the selection or
        // cursor chosen below decides what the next key does.
        m_moving = true;
        GiveFocus(f);
        m_moving = false;
        if (cursor < 0)
            f->selectAll();
        else
            f->setCursorPosition(std::min(cursor, static_cast<int>(f->text().size())));
    }

    QString Text() const
    {
        QStringList parts;
        for (int i = 0; i < kFields; ++i)
            parts << Field(i)->text();
        // Blank fields leave their dots in place: with only the first field at 10 the text is
        // "10...", and an entirely blank box gives "...".
        return parts.join(QLatin1Char('.'));
    }

    void SetText(const QString& text)
    {
        const QStringList parts = text.split(QLatin1Char('.'));
        for (int i = 0; i < kFields; ++i) {
            const QString part = i < parts.size() ? parts[i].trimmed() : QString();
            bool ok = false;
            const int v = part.toInt(&ok);
            // Missing or non-numeric parts blank their field, and numbers are limited to 0 to 255:
            // "10.0.300" gives 10, 0, 255 and a blank.
            SetValue(i, ok ? std::clamp(v, 0, 255) : -1);
        }
    }

    bool Moving() const { return m_moving; }

    /** Focus entered or left the box as a whole (not moved between its fields). */
    void Focus(bool in, QWidget* other)
    {
        // When focus goes from one field to another, the new focus widget is still inside the box,
        // so the parent gets no EN_KILLFOCUS.
        if (other && isAncestorOf(other))
            return;
        if (owner)
            owner->Notify(in ? EN_SETFOCUS : EN_KILLFOCUS);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int dot = std::max(4, height() / 3);
        // At 200 by 24 pixels a dot gets 8 and a field (200 - 24) / 4 = 44, so the fields start at
        // 0, 52, 104 and 156.
        const int width = std::max(1, (this->width() - (kFields - 1) * dot) / kFields);
        int x = 0;
        for (int i = 0; i < kFields; ++i) {
            Field(i)->setGeometry(x, 0, width, height());
            x += width + dot;
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        for (int i = 0; i + 1 < kFields; ++i) {
            const QRect left = Field(i)->geometry();
            const QRect right = Field(i + 1)->geometry();
            // QRect::right() is the last pixel inside the rectangle, hence the +1 and -1: a field
            // over 0 to 43 and the next at 52 leave a gap of 8 pixels from 44.
            const QRect gap(left.right() + 1, 0, right.left() - left.right() - 1, height());
            p.drawText(gap, Qt::AlignCenter, QStringLiteral("."));
        }
    }

private:
    void FieldChanged(int i)
    {
        if (!owner || !owner->hwnd)
            return;
        const int now = Value(i);
        // IPN_FIELDCHANGED is sent only when the value differs, EN_CHANGE for every text change.
        // Typing "300" reports 3, 30 and 255; the later rewrite to "255" sends EN_CHANGE alone.
        if (now != m_last[static_cast<size_t>(i)]) {
            m_last[static_cast<size_t>(i)] = now;
            NMIPADDRESS field{NMHDR{owner->hwnd, owner->id, IPN_FIELDCHANGED}, i, now};
            SendMessageW(owner->parent, WM_NOTIFY, owner->id, reinterpret_cast<LPARAM>(&field));
        }
        owner->Notify(EN_CHANGE);
    }

    std::array<IpField*, kFields> m_fields{};
    std::array<int, kFields> m_last{-1, -1, -1, -1};
    std::array<int, kFields> m_low{0, 0, 0, 0};
    std::array<int, kFields> m_high{255, 255, 255, 255};
    bool m_moving = false;
};

IpField::IpField(IpAddressWidget* box, int index) : QLineEdit(box), m_box(box), m_index(index)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setMaxLength(3);
}

void IpField::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    const QChar ch = typed.isEmpty() ? QChar() : typed[0];
    const bool last = m_index + 1 >= kFields;
    if (ch.isDigit()) {
        // With a selection the digit replaces text instead, so a full field can still take it.
        if (text().size() >= 3 && !hasSelectedText()) {
            // a full field: the digit starts the next one
            if (last)
                return;
            m_box->Clamp(m_index);
            m_box->Enter(m_index + 1);
            // Enter has selected the next field's whole text, so the digit replaces what was
            // there.
            m_box->Field(m_index + 1)->insert(typed);
            return;
        }
        fresh = false;
        QLineEdit::keyPressEvent(e);
        // Only a third digit typed at the end moves on. A 5 typed between the digits of "12" gives
        // "152" with the cursor at 2, and the typing stays.
        if (text().size() >= 3 && cursorPosition() == 3 && !last) {
            m_box->Clamp(m_index);
            m_box->Enter(m_index + 1);
            // In "192.168" the 2 already moves on, so the dot after it must not skip another
            // field. Any key handled in the new field clears the flag.
            m_box->Field(m_index + 1)->fresh = true;
        }
        return;
    }
    if (ch == QLatin1Char('.') || ch == QLatin1Char(' ') || e->key() == Qt::Key_Period) {
        const bool wasFresh = std::exchange(fresh, false);
        // A separator in a blank field or in the last one is swallowed without moving.
        if (!wasFresh && !text().isEmpty() && !last) {
            m_box->Clamp(m_index);
            m_box->Enter(m_index + 1);
        }
        return;
    }
    fresh = false;
    switch (e->key()) {
    case Qt::Key_Right:
        if (cursorPosition() == text().size() && !hasSelectedText() && !last) {
            m_box->Clamp(m_index);
            m_box->Enter(m_index + 1, 0);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        // At the start of a field Backspace only steps back and deletes nothing. Enter limits the
        // 3 to the text's length, which puts the cursor at the end.
        if (cursorPosition() == 0 && !hasSelectedText() && m_index > 0) {
            m_box->Clamp(m_index);
            m_box->Enter(m_index - 1, 3);
            return;
        }
        break;
    case Qt::Key_Home:
        if (m_index > 0 && cursorPosition() == 0) {
            m_box->Enter(0, 0);
            return;
        }
        break;
    case Qt::Key_End:
        if (!last && cursorPosition() == text().size()) {
            m_box->Enter(kFields - 1, 3);
            return;
        }
        break;
    default: break;
    }
    // Control characters are not printable, so shortcuts and editing keys still reach QLineEdit.
    if (!ch.isNull() && ch.isPrint()) {
        QApplication::beep(); // only digits and separators go into an address
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void IpField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!m_box->Moving())
        selectAll(); // entered from outside the box
    m_box->Focus(true, nullptr);
}

void IpField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Also covers leaving by mouse, Tab, Home or End, where keyPressEvent has not clamped the
    // field.
    m_box->Clamp(m_index);
    m_box->Focus(false, QApplication::focusWidget());
}

class IpAddressBridge final : public Bridged<IpAddressWidget> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_SETTEXT: SetText(TextArg(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(Text(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = Text().size(); return true;
        case IPM_GETADDRESS: {
            DWORD address = 0;
            int filled = 0;
            for (int i = 0; i < kFields; ++i) {
                const int v = Value(i);
                address = (address << 8) | static_cast<DWORD>(v < 0 ? 0 : v);
                filled += v >= 0 ? 1 : 0;
            }
            if (auto* out = reinterpret_cast<DWORD*>(lParam))
                *out = address;
            result = filled;
            return true;
        }
        case IPM_SETADDRESS: {
            const auto a = static_cast<DWORD>(lParam);
            const int parts[kFields] = {FIRST_IPADDRESS(a), SECOND_IPADDRESS(a), THIRD_IPADDRESS(a), FOURTH_IPADDRESS(a)};
            for (int i = 0; i < kFields; ++i)
                SetValue(i, parts[i]);
            result = 0;
            return true;
        }
        case IPM_CLEARADDRESS:
            for (int i = 0; i < kFields; ++i)
                SetValue(i, -1);
            result = 0;
            return true;
        case IPM_ISBLANK: {
            bool blank = true;
            for (int i = 0; i < kFields; ++i)
                blank = blank && Value(i) < 0;
            result = blank ? TRUE : FALSE;
            return true;
        }
        case IPM_SETRANGE: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= kFields) {
                result = FALSE;
                return true;
            }
            // The low byte is the lower bound and the next byte the upper: 0x6432 allows 50 to
            // 100.
            SetRange(i, static_cast<int>(lParam & 0xFF), static_cast<int>((lParam >> 8) & 0xFF));
            // The current value is brought into the new range at once, without waiting for focus
            // to leave.
            Clamp(i);
            result = TRUE;
            return true;
        }
        // An index out of range goes to the nearest field, so 7 enters the last one with its text
        // selected.
        case IPM_SETFOCUS: Enter(std::clamp(static_cast<int>(wParam), 0, kFields - 1)); result = 0; return true;
        default: return false;
        }
    }

    // Asks a dialog to leave characters and arrow keys to the control, since the fields use them
    // to move; Tab is not claimed.
    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTCHARS | DLGC_WANTARROWS; }
};

} // namespace

Bridge* MakeIpAddress(ControlArgs& args)
{
    // Taken before the move, after which args.impl can no longer be relied on to hold the record.
    WndImpl* rec = args.impl.get();
    auto* w = new IpAddressBridge(std::move(args.impl), args.parent);
    w->owner = rec;
    return w;
}

} // namespace wq::mfc::detail
