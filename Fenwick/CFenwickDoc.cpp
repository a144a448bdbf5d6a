#include "Fenwick/CFenwickDoc.h"

IMPLEMENT_DYNCREATE(CFenwickDoc, CDocument)

BEGIN_MESSAGE_MAP(CFenwickDoc, CDocument)
END_MESSAGE_MAP()
