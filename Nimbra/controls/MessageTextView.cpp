#include "Nimbra/controls/MessageTextView.h"

#include "platform/mfc/QtBridge.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace nimbra::detail {

namespace {

// Twips at the 96 pixels per inch the layer draws with.
qreal TwipsToPixels(int twips) { return twips / 15.0; }

QString ToQt(const CString& s) { return QString::fromUtf16(s.GetString(), s.GetLength()); }

} // namespace

BEGIN_MESSAGE_MAP(CMessageTextView, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

struct CMessageTextView::Impl {
    QPointer<QTextEdit> edit;
    int hangingTwips = 0;
    int afterTwips = 0;
};

CMessageTextView::CMessageTextView() : m_impl(std::make_unique<Impl>()) {}

CMessageTextView::~CMessageTextView() = default;

void CMessageTextView::PreSubclassWindow()
{
    QWidget* host = wq::mfc::WidgetOf(*this);
    if (!host || m_impl->edit)
        return;
    auto* edit = new QTextEdit(host); // owned by the host widget
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setGeometry(host->rect());
    edit->show();
    m_impl->edit = edit;
}

void CMessageTextView::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_impl->edit)
        m_impl->edit->setGeometry(0, 0, cx, cy);
}

void CMessageTextView::SetParagraphFormat(int hangingTwips, int afterTwips)
{
    m_impl->hangingTwips = hangingTwips;
    m_impl->afterTwips = afterTwips;
}

void CMessageTextView::AppendRun(const CString& text, const RunFormat& format)
{
    QTextEdit* edit = m_impl->edit;
    if (!edit)
        return;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat chars;
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    if (format.hasColour)
        chars.setForeground(QColor(GetRValue(format.colour), GetGValue(format.colour), GetBValue(format.colour)));
    else
        chars.clearForeground();
    if (format.heightTwips > 0)
        chars.setFontPointSize(format.heightTwips / 20.0);
    QTextBlockFormat block;
    // A hanging offset: the first line starts left of the paragraph's other lines.
    block.setLeftMargin(TwipsToPixels(m_impl->hangingTwips));
    block.setTextIndent(-TwipsToPixels(m_impl->hangingTwips));
    block.setBottomMargin(TwipsToPixels(m_impl->afterTwips));
    QString plain = ToQt(text);
    plain.remove(QLatin1Char('\r'));
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block, chars);
        else
            cursor.mergeBlockFormat(block);
        cursor.insertText(paragraphs[i], chars);
    }
}

void CMessageTextView::Clear()
{
    if (m_impl->edit)
        m_impl->edit->clear();
}

void CMessageTextView::PostScrollToBottom()
{
    QPointer<QTextEdit> edit = m_impl->edit;
    if (!edit)
        return;
    QTimer::singleShot(0, edit, [edit] {
        if (edit)
            edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    });
}

CString CMessageTextView::Text() const
{
    if (!m_impl->edit)
        return CString();
    const QString text = m_impl->edit->document()->toPlainText();
    return CString(reinterpret_cast<const char16_t*>(text.utf16()));
}

RunFormat CMessageTextView::FormatAt(int position) const
{
    RunFormat out;
    if (!m_impl->edit)
        return out;
    QTextCursor cursor(m_impl->edit->document());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat f = cursor.charFormat();
    out.bold = f.fontWeight() >= QFont::Bold;
    const QColor c = f.foreground().color();
    out.hasColour = f.hasProperty(QTextFormat::ForegroundBrush);
    out.colour = out.hasColour ? RGB(c.red(), c.green(), c.blue()) : 0;
    out.heightTwips = f.hasProperty(QTextFormat::FontPointSize) ? static_cast<int>(f.fontPointSize() * 20 + 0.5) : 0;
    return out;
}

int CMessageTextView::DefaultHeightTwips() const
{
    return m_impl->edit ? static_cast<int>(m_impl->edit->font().pointSizeF() * 20 + 0.5) : 0;
}

bool CMessageTextView::IsReadOnly() const { return m_impl->edit && m_impl->edit->isReadOnly(); }

} // namespace nimbra::detail
