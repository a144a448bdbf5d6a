#include "Pelion/app/windows/CPelionDoc.h"

IMPLEMENT_DYNCREATE(CPelionDoc, CDocument)
