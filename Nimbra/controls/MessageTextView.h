#pragma once

// The read-only formatted message list of the alarm windows: runs of text with their own
// weight, colour and size, selectable and copyable but not editable. It takes over the rich
// edit control of a dialog template.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Wnd.h"

#include <memory>

namespace nimbra::detail {

struct RunFormat {
    bool bold = false;
    bool hasColour = false;   //< false: the list's default text colour
    COLORREF colour = 0;
    int heightTwips = 0;      //< 0: the list's default size
};

class NIMBRA_API CMessageTextView : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    CMessageTextView();
    ~CMessageTextView() override;

    /** Every paragraph: `hangingTwips` offset of its following lines and `afterTwips` of space
     *  after it. */
    void SetParagraphFormat(int hangingTwips, int afterTwips);
    /** Appends `text` at the end in `format`; "\r\n" ends a paragraph. */
    void AppendRun(const CString& text, const RunFormat& format);
    void Clear();
    /** Scrolls to the last line once the pending layout is done. */
    void PostScrollToBottom();

    /** The text as shown (paragraphs joined by "\n"). */
    CString Text() const;
    /** The format of the character at `position` of Text(). */
    RunFormat FormatAt(int position) const;
    /** The list's default size in twips. */
    int DefaultHeightTwips() const;
    bool IsReadOnly() const;

    void PreSubclassWindow() override;
    void OnSize(UINT type, int cx, int cy);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace nimbra::detail
