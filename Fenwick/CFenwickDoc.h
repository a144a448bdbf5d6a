#pragma once

// A recording file opened in the tool. The document holds no data of its own: its view reads
// the file its path names, and nothing is ever saved.

#include "platform/mfc/Document.h"
#include "platform/mfc/RuntimeClass.h"

class CFenwickDoc : public CDocument {
    DECLARE_DYNCREATE(CFenwickDoc)
    DECLARE_MESSAGE_MAP()
public:
    /** The file goes to the top of the tool's recent files. */
    BOOL OnOpenDocument(const WCHAR* path) override;
};
