// "RichEdit20W" / "RICHEDIT50W": formatted text on QTextEdit: the text, the selection,
// character formats of the selection or of all text, paragraph formats, the background colour,
// scrolling to the end, EN_CHANGE when the event mask asks for it. Twips become pixels at the 96
// pixels per inch the layer draws with; point sizes stay points.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/RichEdit.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/GdiImpl.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace wq::mfc::detail {

namespace {

// Translates rich edit messages into operations on a QTextEdit, whose document, cursor, palette
// and scroll bars hold the control's state; the event mask is kept as a dynamic property on the
// widget. Format messages pass through Qt's text formats in both directions, with the dwMask bits
// choosing what is changed. Setters that report an old value read it before writing. The factory
// connects text changes to the parent notification, which depends on that stored mask. An inch is
// 1440 twips, so 96 pixels per inch gives 15 twips per pixel.
constexpr qreal kTwipsPerPixel = 15.0;

/** The character format of a range's first character as the platform reports it. */
DWORD ReadCharFormat(const QTextCharFormat& f, const QFont& base, CHARFORMAT2W& cf)
{
    // The mask names just the fields filled in below; other members of the structure are left as
    // the caller passed them.
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE | CFM_FACE;
    cf.dwEffects = 0;
    if (f.fontWeight() >= QFont::Bold)
        cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic())
        cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline())
        cf.dwEffects |= CFE_UNDERLINE;
    // A run without its own foreground counts as automatic colour, the state EM_SETCHARFORMAT
    // leaves after CFE_AUTOCOLOR, so reading a format and setting it again keeps the colour
    // automatic.
    if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        cf.crTextColor = FromQColor(f.foreground().color());
    } else {
        cf.crTextColor = GetSysColor(COLOR_WINDOWTEXT);
        cf.dwEffects |= CFE_AUTOCOLOR;
    }
    // An explicit size on the run wins over the control's font. yHeight is in twentieths of a
    // point, rounded to nearest: 9.75 points gives 195.
    const qreal points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    cf.yHeight = static_cast<LONG>(points * 20 + 0.5);
    const QStringList families = f.fontFamilies().toStringList();
    const QString face = families.isEmpty() ? base.family() : families.front();
    // szFaceName holds 32 characters, so at most 31 are copied and the last place stays free for
    // the terminator.
    const auto n = std::min<qsizetype>(face.size(), 31);
    std::copy_n(reinterpret_cast<const WCHAR*>(face.utf16()), n, cf.szFaceName);
    cf.szFaceName[n] = 0;
    return cf.dwMask;
}

/** Merges `format` into every run of [from, to), clearing the colour when asked. */
void ApplyCharFormat(QTextDocument* document, int from, int to, const QTextCharFormat& format, bool clearColour)
{
    struct Run {
        int start, end;
        QTextCharFormat format;
    };
    std::vector<Run> runs; // read first: changing a run's format remakes the fragments
    // Walks the paragraphs that begin before `to` and clips their fragments to the range. With
    // from 3 and to 8, fragments [0,5) and [5,12) give the runs [3,5) and [5,8). An empty range
    // gives no runs, and a `to` beyond the text is cut by the last fragment's end.
    for (QTextBlock block = document->begin(); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end)
                runs.push_back({start, end, fragment.charFormat()});
        }
    }
    // Each run starts from its own old format, so properties missing from `format` survive:
    // colouring a half-bold range leaves the bold half bold. The stored positions stay valid
    // because only formats change here, not text. The colour is cleared after the merge, since a
    // merge adds or replaces properties but never removes one.
    for (Run& run : runs) {
        QTextCursor range(document);
        range.setPosition(run.start);
        range.setPosition(run.end, QTextCursor::KeepAnchor);
        run.format.merge(format);
        if (clearColour)
            run.format.clearForeground();
        range.setCharFormat(run.format);
    }
}

class RichEditBridge final : public Bridged<QTextEdit> {
public:
    using Bridged::Bridged;

    // Returns true when the message was handled, with the answer in result, and false to leave it
    // to the caller. Null structure pointers in the format and scroll position messages count as
    // handled, with result 0.
    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* edit = static_cast<QTextEdit*>(static_cast<QWidget*>(this));
        switch (message) {
        case WM_SETTEXT: edit->setPlainText(TextArg(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(edit->toPlainText(), wParam, lParam); return true;
        // Counts UTF-16 units of the plain text, where a paragraph break is one unit.
        case WM_GETTEXTLENGTH: result = edit->toPlainText().size(); return true;
        case EM_SETSEL: {
            QTextCursor cursor(edit->document());
            // Qt refuses a cursor position outside the document, so both ends are clamped to the
            // text length. With 10 characters, (0, -1) selects everything, (4, 50) selects 4 to
            // 10, and a start of -1 puts the caret at 10.
            const int last = static_cast<int>(edit->toPlainText().size());
            int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
            if (start < 0) {
                start = end = last; // no selection, at the end
            } else if (end < 0 || end > last) {
                end = last;
            }
            // The first call sets the anchor and the second moves the caret away from it, so their
            // order decides which end is the caret.
            cursor.setPosition(std::min(start, last));
            cursor.setPosition(std::min(end, last), QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            const QTextCursor cursor = edit->textCursor();
            const auto start = static_cast<DWORD>(cursor.selectionStart());
            const auto end = static_cast<DWORD>(cursor.selectionEnd());
            if (auto* out = reinterpret_cast<DWORD*>(wParam))
                *out = start;
            if (auto* out = reinterpret_cast<DWORD*>(lParam))
                *out = end;
            // The packed result has 16 bits for each end, so larger positions are reported as
            // 65535; the two out pointers, each optional, receive the full values.
            result = static_cast<LRESULT>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
            return true;
        }
        // Positions are the scroll bars' values, and QScrollBar limits a set value to its current
        // range.
        case EM_GETSCROLLPOS:
        case EM_SETSCROLLPOS: {
            auto* at = reinterpret_cast<POINT*>(lParam);
            result = at ? 1 : 0;
            if (!at)
                return true;
            if (message == EM_GETSCROLLPOS) {
                *at = POINT{edit->horizontalScrollBar()->value(), edit->verticalScrollBar()->value()};
            } else {
                edit->horizontalScrollBar()->setValue(at->x);
                edit->verticalScrollBar()->setValue(at->y);
            }
            return true;
        }
        // insertText replaces the selection if there is one. It edits through the cursor, so the
        // read-only state, which stops the user's typing, does not stop this message.
        case EM_REPLACESEL: edit->textCursor().insertText(TextArg(lParam)); result = 0; return true;
        case EM_SETREADONLY: edit->setReadOnly(wParam != 0); result = TRUE; return true;
        case EM_SETEVENTMASK:
            // The property is unset until the first EM_SETEVENTMASK and then reads as 0, so
            // EN_CHANGE stays off by default.
            result = edit->property("wqEventMask").toUInt();
            edit->setProperty("wqEventMask", static_cast<uint>(lParam));
            return true;
        case EM_SETBKGNDCOLOR: {
            QPalette p = edit->palette();
            result = FromQColor(p.color(QPalette::Base));
            // A nonzero wParam picks the system window colour and lParam is ignored.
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
            // Holds only the properties the mask selects, because whatever is set here overwrites
            // the same property in every run it is merged into.
            QTextCharFormat format;
            if (cf->dwMask & CFM_BOLD)
                format.setFontWeight((cf->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
            if (cf->dwMask & CFM_ITALIC)
                format.setFontItalic((cf->dwEffects & CFE_ITALIC) != 0);
            if (cf->dwMask & CFM_UNDERLINE)
                format.setFontUnderline((cf->dwEffects & CFE_UNDERLINE) != 0);
            if (cf->dwMask & CFM_COLOR)
                format.setForeground(ToQColor(cf->crTextColor));
            // Twentieths of a point: 240 becomes 12 points. Zero or negative heights are skipped,
            // leaving the size as it was.
            if ((cf->dwMask & CFM_SIZE) && cf->yHeight > 0)
                format.setFontPointSize(cf->yHeight / 20.0);
            if (cf->dwMask & CFM_FACE) {
                // The name is copied into a LOGFONTW and terminated by force, as the caller's
                // array may be full, and the family is taken from the font ToQFont makes of it.
                LOGFONTW lf{};
                std::copy_n(cf->szFaceName, 32, lf.lfFaceName);
                lf.lfFaceName[31] = 0;
                format.setFontFamilies({ToQFont(lf).family()});
            }
            // the platform's automatic colour takes the colour away (merging cannot)
            const bool autoColour = (cf->dwMask & CFM_COLOR) && (cf->dwEffects & CFE_AUTOCOLOR);
            if (autoColour)
                format.clearForeground();
            const QTextCursor selection = edit->textCursor();
            // characterCount includes the final paragraph separator, which belongs to no fragment,
            // so using it as the end covers all text.
            if (wParam & SCF_ALL)
                ApplyCharFormat(edit->document(), 0, edit->document()->characterCount(), format, autoColour);
            else
                ApplyCharFormat(edit->document(), selection.selectionStart(), selection.selectionEnd(), format, autoColour);
            // and text typed or inserted at the caret
            QTextCharFormat current = edit->currentCharFormat();
            // With an empty selection no run was changed above, so this is what makes a format
            // such as bold reach the next typed character.
            current.merge(format);
            if (autoColour)
                current.clearForeground();
            edit->setCurrentCharFormat(current);
            result = TRUE;
            return true;
        }
        case EM_GETCHARFORMAT: {
            auto* cf = reinterpret_cast<CHARFORMAT2W*>(lParam);
            if (!cf) {
                result = 0;
                return true;
            }
            // the default format is the control's font in its text colour
            QTextCharFormat format;
            // Without SCF_SELECTION the format stays empty, so ReadCharFormat takes the size and
            // face from the control's font and reports automatic colour.
            if (wParam & SCF_SELECTION) {
                // the character after the selection's start, as the selection's first
                QTextCursor cursor = edit->textCursor();
                const int at = cursor.selectionStart();
                cursor.setPosition(at);
                // QTextCursor::charFormat describes the character before the position, hence the
                // step forward: for a selection starting at 5 the cursor moves to 6 and reads
                // character 5. At the end of the document there is nothing to step over, and the
                // preceding character's format is used.
                if (at < edit->document()->characterCount() - 1)
                    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                format = cursor.charFormat();
            }
            result = static_cast<LRESULT>(ReadCharFormat(format, edit->font(), *cf));
            return true;
        }
        case EM_SETPARAFORMAT: {
            const auto* pf = reinterpret_cast<const PARAFORMAT2*>(lParam);
            if (!pf) {
                result = FALSE;
                return true;
            }
            QTextCursor cursor = edit->textCursor();
            QTextBlockFormat block = cursor.blockFormat();
            // The platform gives the first line's indent and the later lines' offset from it; Qt
            // gives a margin for all lines and a first-line indent relative to that. Start 360 and
            // offset 360 twips are 24 pixels each, so the left margin becomes 48 and the text
            // indent -24: first line at 24, the rest at 48. A value missing from the mask is
            // recovered from the current block, so changing one keeps the other.
            const qreal start = (pf->dwMask & PFM_STARTINDENT) ? pf->dxStartIndent / kTwipsPerPixel : block.leftMargin() + block.textIndent();
            const qreal offset = (pf->dwMask & PFM_OFFSET) ? pf->dxOffset / kTwipsPerPixel : -block.textIndent();
            block.setLeftMargin(start + offset);
            block.setTextIndent(-offset);
            if (pf->dwMask & PFM_RIGHTINDENT)
                block.setRightMargin(pf->dxRightIndent / kTwipsPerPixel);
            if (pf->dwMask & PFM_SPACEBEFORE)
                block.setTopMargin(pf->dySpaceBefore / kTwipsPerPixel);
            if (pf->dwMask & PFM_SPACEAFTER)
                block.setBottomMargin(pf->dySpaceAfter / kTwipsPerPixel);
            cursor.setBlockFormat(block);
            edit->setTextCursor(cursor);
            result = TRUE;
            return true;
        }
        case EM_GETPARAFORMAT: {
            auto* pf = reinterpret_cast<PARAFORMAT2*>(lParam);
            if (!pf) {
                result = 0;
                return true;
            }
            const QTextBlockFormat block = edit->textCursor().blockFormat();
            pf->dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_SPACEBEFORE | PFM_SPACEAFTER;
            // Reverses the conversion in EM_SETPARAFORMAT: margin 48 and indent -24 give offset
            // 360 and start 360 again. Adding 0.5 before the cast rounds positive values to the
            // nearest twip.
            pf->dxOffset = static_cast<LONG>(-block.textIndent() * kTwipsPerPixel + 0.5);
            pf->dxStartIndent = static_cast<LONG>((block.leftMargin() + block.textIndent()) * kTwipsPerPixel + 0.5);
            pf->dxRightIndent = static_cast<LONG>(block.rightMargin() * kTwipsPerPixel + 0.5);
            pf->dySpaceBefore = static_cast<LONG>(block.topMargin() * kTwipsPerPixel + 0.5);
            pf->dySpaceAfter = static_cast<LONG>(block.bottomMargin() * kTwipsPerPixel + 0.5);
            result = static_cast<LRESULT>(pf->dwMask);
            return true;
        }
        case WM_VSCROLL: {
            QScrollBar* bar = edit->verticalScrollBar();
            // Only the low word carries the scroll code. Codes not listed, such as thumb tracking,
            // move nothing but still count as handled.
            switch (LOWORD(wParam)) {
            case SB_TOP: bar->setValue(bar->minimum()); break;
            case SB_BOTTOM: bar->setValue(bar->maximum()); break;
            case SB_LINEUP: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
            case SB_LINEDOWN: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
            case SB_PAGEUP: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
            case SB_PAGEDOWN: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
            default: break;
            }
            result = 0;
            return true;
        }
        default: return false;
        }
    }

    // Asks for characters and arrow keys, so the arrows move the caret instead of the dialog
    // focus. DLGC_WANTTAB is absent, so Tab is not claimed.
    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }
};

} // namespace

Bridge* MakeRichEdit(ControlArgs& args)
{
    // Taken before the move, since args.impl may no longer refer to the record afterwards; the
    // change handler below needs the pointer.
    WndImpl* rec = args.impl.get();
    auto* w = new RichEditBridge(std::move(args.impl), args.parent);
    w->setReadOnly((args.style & ES_READONLY) != 0);
    // Pasted or dropped text comes in without its formatting; formats are set through the
    // messages.
    w->setAcceptRichText(false);
    // The mask is read at each change, so a later EM_SETEVENTMASK takes effect at once. Changes
    // made by messages such as WM_SETTEXT also arrive here. Passing w as the context ends the
    // connection with the widget.
    QObject::connect(w, &QTextEdit::textChanged, w, [rec, w] {
        if (w->property("wqEventMask").toUInt() & ENM_CHANGE)
            rec->Notify(EN_CHANGE);
    });
    return w;
}

} // namespace wq::mfc::detail
