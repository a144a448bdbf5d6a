/*
 * Reaches the line edit inside a Qt combo box from its window handle, for selection, text and
 * delete keys. Each function looks the widget up again and returns false when the handle has no
 * editable combo box behind it, so no state is kept between calls.
 */
#include "Nimbra/controls/ComboEditAccess.h"

#include "platform/mfc/QtBridge.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace nimbra::detail {

namespace {

QLineEdit* EditOf(HWND hwnd)
{
    auto* combo = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(hwnd));
    return combo ? combo->lineEdit() : nullptr;
}

class DeleteKeyFilter : public QObject {
public:
    DeleteKeyFilter(QObject* parent, std::function<void(bool)> onKey) : QObject(parent), m_onKey(std::move(onKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The callback gets true for a press and false for a release. It runs before the edit
            // handles the key, so on a press the text is still unchanged.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
                m_onKey(event->type() == QEvent::KeyPress);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_onKey;
};

} // namespace

bool ComboPrepareEdit(HWND hwnd)
{
    auto* combo = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(hwnd));
    if (!combo || !combo->lineEdit())
        return false;
    // An editable Qt combo box completes typed text by itself; removing the completer stops that.
    combo->setCompleter(nullptr);
    return true;
}

bool ComboGetEditSel(HWND hwnd, int& start, int& end)
{
    QLineEdit* edit = EditOf(hwnd);
    if (!edit)
        return false;
    // Without a selection both ends are the cursor position.
    start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    return true;
}

bool ComboSetEditSel(HWND hwnd, int start, int end)
{
    QLineEdit* edit = EditOf(hwnd);
    if (!edit)
        return false;
    if (start < 0) {
        edit->deselect();
        return true;
    }
    // Qt takes a length, not an end: 2 to 5 selects 3 characters, and a negative end stands for
    // the end of the text.
    const int last = end < 0 ? static_cast<int>(edit->text().size()) : end;
    edit->setSelection(start, last - start);
    return true;
}

bool ComboSetEditText(HWND hwnd, const WCHAR* text)
{
    QLineEdit* edit = EditOf(hwnd);
    if (!edit)
        return false;
    edit->setText(QString::fromUtf16(text ? text : u""));
    return true;
}

bool ComboWatchDeleteKeys(HWND hwnd, std::function<void(bool)> onKey)
{
    QLineEdit* edit = EditOf(hwnd);
    if (!edit)
        return false;
    // The edit owns the filter and deletes it with itself. Each call adds another filter, so
    // watching twice reports each key twice.
    edit->installEventFilter(new DeleteKeyFilter(edit, std::move(onKey)));
    return true;
}

} // namespace nimbra::detail
