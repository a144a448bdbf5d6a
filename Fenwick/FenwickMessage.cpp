/*
 * Sends each message to the installed sink or, without one, to a message box; both public
 * functions share one function-local static sink.
 */
#include "Fenwick/FenwickMessage.h"

#include "platform/afx/CString.h"
#include "platform/mfc/Wnd.h"

namespace fenwick {

namespace {

MessageSink& Sink()
{
    static MessageSink sink;
    return sink;
}

} // namespace

void ShowMessage(CWnd* owner, const std::string& text)
{
    if (Sink()) {
        Sink()(text);
        return;
    }
    const std::u16string wide = wq::afx::FromUtf8(text);
    ::MessageBoxW(owner ? owner->m_hWnd : nullptr, wide.c_str(), u"Fenwick", MB_OK);
}

void SetMessageSink(MessageSink sink)
{
    Sink() = std::move(sink);
}

} // namespace fenwick
