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
    /** Appends `text` at the end in `format`; "\r\n" ends a paragraph. The reader's selection
     *  and scroll position stay; a caret at the end stays at the new end. */
    void AppendRun(const CString& text, const RunFormat& format);
    void Clear();
    /** Scrolls to the last line once the pending layout is done, when the caret is at the end
     *  (a reader who selected text or put the caret elsewhere is not moved). */
    void PostScrollToBottom();
    /** Whether the caret is at the end with nothing selected. */
    bool FollowsEnd() const;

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
    /** The reader's selection and scroll position. */
    struct Place {
        int start = 0;
        int end = 0;
        bool atEnd = true;
        POINT scroll{0, 0};
    };
    Place Keep() const;
    void Restore(const Place& place) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace nimbra::detail
