// "EDIT": single-line edits on QLineEdit, multi-line ones (ES_MULTILINE) on QPlainTextEdit, whose
// texts use "\r\n" between lines as the original's do.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace wq::mfc::detail {

namespace {

class EditBridge final : public Bridged<QLineEdit> {
public:
    using Bridged::Bridged;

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
};

class MultiEditBridge final : public Bridged<QPlainTextEdit> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_SETTEXT: setPlainText(TextArg(lParam).replace(u"\r\n"_qs, u"\n"_qs)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(toPlainText().replace(u'\n', u"\r\n"_qs), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = toPlainText().replace(u'\n', u"\r\n"_qs).size(); return true;
        case EM_SETREADONLY:
            setReadOnly(wParam != 0);
            impl->style = wParam ? (impl->style | ES_READONLY) : (impl->style & ~ES_READONLY);
            result = TRUE;
            return true;
        case EM_REPLACESEL: insertPlainText(TextArg(lParam)); result = 0; return true;
        case EM_SCROLLCARET: ensureCursorVisible(); result = TRUE; return true;
        default: return false;
        }
    }

    // Enter makes a new line only with ES_WANTRETURN; otherwise it presses the default button
    LRESULT DialogCode(WPARAM key) const override
    {
        const LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        return (impl->style & ES_WANTRETURN) && key == VK_RETURN ? code | DLGC_WANTALLKEYS : code;
    }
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
    w->setReadOnly(args.style & ES_READONLY);
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [rec] { rec->Notify(EN_CHANGE); });
    return w;
}

} // namespace wq::mfc::detail
