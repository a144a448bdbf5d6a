#pragma once

// Internal helpers of the request-body factory: the frame, value escaping, the password digest
// and a template filler. Not exported.

#include <initializer_list>

#include "platform/afx/CString.h"

namespace wq::bodies {

/** A text argument; null counts as empty. */
inline CString S(const WCHAR* text)
{
    return CString(text ? text : u"");
}

/** The declaration and the root start tag, up to and including the namespace URI. */
CString FrameStart();
/** Declaration, root start tag, inner part, root end tag. */
CString Frame(const CString& inner);
/** The value with & < > ' " written as entity references. */
CString Esc(const CString& value);
/** The colon form of the SHA-1 digest of the password's UTF-8 bytes. */
CString Digest(const CString& password);
/**
 * The template with each "%s" replaced, from left to right, by the next piece (pieces are put
 * in as they are: escape values with Esc first). Extra pieces are ignored, missing ones leave
 * an empty slot.
 */
CString Fill(const WCHAR* tpl, std::initializer_list<CString> pieces);

} // namespace wq::bodies
