#pragma once

// The controller's dispatch tables: which handler a received message reaches, by its name. Each
// subject has an ordered table of rows; the first row whose name test holds takes the message.
// A row without handler accepts the message and does nothing more. Later subjects add rows and
// handlers, nothing else. Private to the controller's sources.

#include "TarselKernel/controller/TarselBackground.h"

namespace wq {

/** One received message on its way to a handler. */
struct DispatchContext {
    CVantorUnit& unit;
    GUID transaction;
    CXMLParser& parser;
    const WCHAR* requestBody; //< the body of the request this message answers; never null
    CString& name;
    CString& result;
};

enum class NameTest {
    Exact,         //< the whole name, without regard to case
    Contains,      //< the name holds the pattern (case-sensitive)
    PrefixSuffix,  //< the name holds the pattern and ends with the suffix (IsMatchExpression)
    HoldsFrom,     //< the name holds the pattern at `from` or later (case-sensitive)
};

using DispatchHandler = void (TarselBackground::*)(DispatchContext&);

struct DispatchRow {
    NameTest test;
    const WCHAR* pattern;
    const WCHAR* suffix; //< PrefixSuffix only
    int from;            //< HoldsFrom only
    DispatchHandler handler; //< null: accepted, nothing further
    const char* handlerName;

    bool Matches(const CString& name) const;
};

} // namespace wq
