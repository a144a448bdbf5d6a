#pragma once

// The main program's document: it has no data of its own, only the modified flag.

#include "platform/mfc/Document.h"
#include "platform/mfc/RuntimeClass.h"

class CPelionDoc : public CDocument {
    DECLARE_DYNCREATE(CPelionDoc)

public:
    CPelionDoc() = default;
};
