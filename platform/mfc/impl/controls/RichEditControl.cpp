// "RichEdit20W" / "RICHEDIT50W": formatted text on QTextEdit: the text, the selection,
// character formats of the selection or of all text, the background colour, EN_CHANGE when the
// event mask asks for it.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/RichEdit.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/GdiImpl.h"

#include <QTextEdit>

#include <algorithm>

namespace wq::mfc::detail {

namespace {

class RichEditBridge final : public Bridged<QTextEdit> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* edit = static_cast<QTextEdit*>(static_cast<QWidget*>(this));
        switch (message) {
        case WM_SETTEXT: edit->setPlainText(TextArg(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(edit->toPlainText(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = edit->toPlainText().size(); return true;
        case EM_SETSEL: {
            QTextCursor cursor(edit->document());
            const int last = static_cast<int>(edit->toPlainText().size());
            int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
            if (start < 0) {
                start = end = last; // no selection, at the end
            } else if (end < 0 || end > last) {
                end = last;
            }
            cursor.setPosition(std::min(start, last));
            cursor.setPosition(std::min(end, last), QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
            result = 0;
            return true;
        }
        case EM_REPLACESEL: edit->textCursor().insertText(TextArg(lParam)); result = 0; return true;
        case EM_SETREADONLY: edit->setReadOnly(wParam != 0); result = TRUE; return true;
        case EM_SETEVENTMASK:
            result = edit->property("wqEventMask").toUInt();
            edit->setProperty("wqEventMask", static_cast<uint>(lParam));
            return true;
        case EM_SETBKGNDCOLOR: {
            QPalette p = edit->palette();
            result = FromQColor(p.color(QPalette::Base));
            p.setColor(QPalette::Base, wParam ? ToQColor(GetSysColor(COLOR_WINDOW)) : ToQColor(static_cast<COLORREF>(lParam)));
            edit->setPalette(p);
            return true;
        }
        case EM_SETCHARFORMAT: {
            const auto* cf = reinterpret_cast<const CHARFORMAT2W*>(lParam);
            if (!cf) {
                result = FALSE;
                return true;
            }
            QTextCharFormat format;
            if (cf->dwMask & CFM_BOLD)
                format.setFontWeight((cf->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
            if (cf->dwMask & CFM_ITALIC)
                format.setFontItalic((cf->dwEffects & CFE_ITALIC) != 0);
            if (cf->dwMask & CFM_UNDERLINE)
                format.setFontUnderline((cf->dwEffects & CFE_UNDERLINE) != 0);
            if (cf->dwMask & CFM_COLOR)
                format.setForeground(ToQColor(cf->crTextColor));
            if ((cf->dwMask & CFM_SIZE) && cf->yHeight > 0)
                format.setFontPointSize(cf->yHeight / 20.0);
            if (cf->dwMask & CFM_FACE) {
                LOGFONTW lf{};
                std::copy_n(cf->szFaceName, 32, lf.lfFaceName);
                lf.lfFaceName[31] = 0;
                format.setFontFamilies({ToQFont(lf).family()});
            }
            if (wParam & SCF_ALL) {
                QTextCursor all(edit->document());
                all.select(QTextCursor::Document);
                all.mergeCharFormat(format);
                edit->mergeCurrentCharFormat(format);
            } else {
                QTextCursor cursor = edit->textCursor();
                cursor.mergeCharFormat(format);
                edit->mergeCurrentCharFormat(format);
            }
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }
};

} // namespace

Bridge* MakeRichEdit(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new RichEditBridge(std::move(args.impl), args.parent);
    w->setReadOnly((args.style & ES_READONLY) != 0);
    w->setAcceptRichText(false);
    QObject::connect(w, &QTextEdit::textChanged, w, [rec, w] {
        if (w->property("wqEventMask").toUInt() & ENM_CHANGE)
            rec->Notify(EN_CHANGE);
    });
    return w;
}

} // namespace wq::mfc::detail
