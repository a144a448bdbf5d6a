// "EDIT": single-line edits on QLineEdit, multi-line ones (ES_MULTILINE) on QPlainTextEdit, whose
// texts use "\r\n" between lines as the original's do.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextCursor>

#include <algorithm>

namespace wq::mfc::detail {

namespace {

// A read-only edit shows that it takes no typing: it is drawn on the dialog's face, not on the
// white of a field (whatever palette a skin gives it), with its text and caret as before.

class EditBridge final : public Bridged<QLineEdit> {
public:
    using Bridged::Bridged;

    void initStyleOption(QStyleOptionFrame* option) const override
    {
        QLineEdit::initStyleOption(option);
        if (isReadOnly())
            option->palette.setBrush(QPalette::Base, option->palette.brush(QPalette::Window));
    }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_SETTEXT: setText(TextArg(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(text(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = text().size(); return true;
        case EM_SETSEL: {
            const int from = static_cast<int>(static_cast<intptr_t>(wParam));
            const int to = static_cast<int>(lParam);
            if (from < 0)
                deselect();
            else
                setSelection(from, (to < 0 ? static_cast<int>(text().size()) : to) - from);
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            const int start = hasSelectedText() ? selectionStart() : cursorPosition();
            const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            result = MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
            return true;
        }
        case EM_REPLACESEL: insert(TextArg(lParam)); result = 0; return true;
        case EM_SCROLLCARET:
            // the line shows its caret whenever it paints: the next paint scrolls to it
            update();
            result = TRUE;
            return true;
        case EM_LIMITTEXT: setMaxLength(wParam ? static_cast<int>(wParam) : 32767); result = 0; return true;
        case EM_SETREADONLY:
            setReadOnly(wParam != 0);
            impl->style = wParam ? (impl->style | ES_READONLY) : (impl->style & ~ES_READONLY);
            result = TRUE;
            return true;
        case EM_SETPASSWORDCHAR:
            setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            impl->style = wParam ? (impl->style | ES_PASSWORD) : (impl->style & ~ES_PASSWORD);
            result = 0;
            return true;
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }

    bool DefaultMessage(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        if (message == WM_STYLECHANGED)
            FollowNumberStyle(this, impl->style);
        return false;
    }

    /** ES_NUMBER: the user types and pastes digits only (the program's own texts are not
     *  checked); a refused key or paste beeps and changes nothing. */
    static void FollowNumberStyle(QLineEdit* edit, DWORD style)
    {
        const bool digits = (style & ES_NUMBER) != 0;
        if (digits == (edit->validator() != nullptr))
            return;
        if (!digits) {
            delete edit->validator();
            edit->setValidator(nullptr);
            return;
        }
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString typed = e->text();
        const bool character = !typed.isEmpty() && typed.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (character && (impl->style & ES_NUMBER) && !isReadOnly() && !typed.at(0).isDigit()) {
            QApplication::beep();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// The program sees a multi-line edit's text with "\r\n" between lines: its positions
// (EM_SETSEL, EM_GETSEL) and its text limit (EM_LIMITTEXT) count a line break as two characters.
// The limit holds for what the user types or pastes and for EM_REPLACESEL; WM_SETTEXT is not
// limited. Without EM_LIMITTEXT nothing is limited, so no program text is cut unasked.
class MultiEditBridge final : public Bridged<QPlainTextEdit> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_SETTEXT: setPlainText(TextArg(lParam).replace(u"\r\n"_qs, u"\n"_qs)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(toPlainText().replace(u'\n', u"\r\n"_qs), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = WinLength(); return true;
        case EM_SETREADONLY:
            ShowReadOnly(wParam != 0);
            impl->style = wParam ? (impl->style | ES_READONLY) : (impl->style & ~ES_READONLY);
            result = TRUE;
            return true;
        case EM_SETSEL: {
            const int from = static_cast<int>(static_cast<intptr_t>(wParam));
            const int to = static_cast<int>(lParam);
            QTextCursor cursor = textCursor();
            if (from < 0) {
                cursor.clearSelection(); // -1: no selection, the caret stays
            } else {
                const int end = to < 0 ? static_cast<int>(toPlainText().size()) : QtPosition(to);
                cursor.setPosition(QtPosition(from));
                cursor.setPosition(end, QTextCursor::KeepAnchor);
            }
            setTextCursor(cursor);
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            const QTextCursor cursor = textCursor();
            const DWORD start = static_cast<DWORD>(WinPosition(cursor.selectionStart()));
            const DWORD end = static_cast<DWORD>(WinPosition(cursor.selectionEnd()));
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = end;
            result = MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
            return true;
        }
        case EM_LIMITTEXT:
            m_limit = wParam ? static_cast<qsizetype>(std::min<WPARAM>(wParam, kNoLimit)) : kNoLimit;
            result = 0;
            return true;
        case EM_REPLACESEL: InsertLimited(TextArg(lParam)); result = 0; return true;
        case EM_SCROLLCARET: ensureCursorVisible(); result = TRUE; return true;
        default: return false;
        }
    }

    /** A read-only edit still has a caret the keys move and select with, as the platform's does:
     *  it shows where the keys are. */
    static void SetReadOnly(QPlainTextEdit* edit, bool readOnly)
    {
        edit->setReadOnly(readOnly);
        if (!readOnly)
            return;
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (!edit->hasFocus())
            return;
        // Qt takes the caret of an edit with the keys away when it stops taking typing and shows
        // it again only when the caret next moves: it is put back where it stands, the view
        // left where it was scrolled to.
        QScrollBar* down = edit->verticalScrollBar();
        QScrollBar* across = edit->horizontalScrollBar();
        const int top = down->value();
        const int left = across->value();
        edit->setTextCursor(edit->textCursor());
        down->setValue(top);
        across->setValue(left);
    }

    // Enter makes a new line only with ES_WANTRETURN; otherwise it presses the default button
    LRESULT DialogCode(WPARAM key) const override
    {
        const LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        return (impl->style & ES_WANTRETURN) && key == VK_RETURN ? code | DLGC_WANTALLKEYS : code;
    }

    /** Read-only is drawn on the dialog's face, so that it does not look like a field that
     *  takes typing. */
    void ShowReadOnly(bool readOnly)
    {
        SetReadOnly(this, readOnly);
        viewport()->setBackgroundRole(readOnly ? QPalette::Window : QPalette::Base);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!isReadOnly() && m_limit < kNoLimit) {
            const bool newLine = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
            const QString typed = newLine ? u"\n"_qs : e->text();
            const bool inserts = newLine || (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == u'\t'));
            if (inserts && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Room() < WinLength(typed)) {
                Refuse();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (source && source->hasText() && !isReadOnly())
            InsertLimited(source->text());
    }

private:
    static constexpr qsizetype kNoLimit = 0x7FFFFFFE;

    static qsizetype WinLength(const QString& plain) { return plain.size() + plain.count(u'\n'); }
    qsizetype WinLength() const { return WinLength(toPlainText()); }

    /** The document position of a position in the "\r\n" text (inside a line break: before it). */
    int QtPosition(int win) const
    {
        const QString text = toPlainText();
        int counted = 0;
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            counted += text.at(i) == u'\n' ? 2 : 1;
            if (counted > win)
                break;
        }
        return static_cast<int>(i);
    }
    int WinPosition(int position) const
    {
        const QString before = toPlainText().left(position);
        return static_cast<int>(WinLength(before));
    }

    /** What may still go in place of the selection under the limit. */
    qsizetype Room() const
    {
        const qsizetype selected = WinLength(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
        return std::max<qsizetype>(0, m_limit - (WinLength() - selected));
    }

    /** Replaces the selection with as much of `text` as the limit leaves room for (line breaks
     *  are not split); a cut text tells the parent EN_MAXTEXT. */
    void InsertLimited(QString text)
    {
        text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
        qsizetype room = Room();
        qsizetype keep = 0;
        for (; keep < text.size(); ++keep) {
            const qsizetype cost = text.at(keep) == u'\n' ? 2 : 1;
            if (cost > room)
                break;
            room -= cost;
        }
        // A character of two units goes whole or not at all.
        if (keep > 0 && keep < text.size() && text.at(keep - 1).isHighSurrogate())
            --keep;
        if (keep > 0 || textCursor().hasSelection())
            insertPlainText(text.left(keep));
        if (keep < text.size())
            Refuse();
    }

    void Refuse()
    {
        QApplication::beep();
        impl->Notify(EN_MAXTEXT);
    }

    qsizetype m_limit = kNoLimit;
};

} // namespace

Bridge* MakeEdit(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    const DWORD style = args.style;
    auto* w = new EditBridge(std::move(args.impl), args.parent);
    w->setFrame(false);
    if (style & ES_PASSWORD)
        w->setEchoMode(QLineEdit::Password);
    w->setReadOnly(style & ES_READONLY);
    EditBridge::FollowNumberStyle(w, style);
    if (style & ES_CENTER)
        w->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (style & ES_RIGHT)
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(w, &QLineEdit::textChanged, w, [rec] { rec->Notify(EN_CHANGE); });
    return w;
}

Bridge* MakeMultiEdit(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new MultiEditBridge(std::move(args.impl), args.parent);
    w->setFrameShape(QFrame::NoFrame);
    w->ShowReadOnly((args.style & ES_READONLY) != 0);
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [rec] { rec->Notify(EN_CHANGE); });
    return w;
}

} // namespace wq::mfc::detail
