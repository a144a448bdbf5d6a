#pragma once
#include "platform/mfc/MfcApi.h"

// Classes that can be made by name at run time: a frame makes its view, a splitter its panes,
// a document template its document, frame and view from the class the caller names with
// RUNTIME_CLASS. DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE give a class with a default
// constructor its record.

class CCmdTarget;

struct WQ_MFC_API CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();
    /** A new object of the class (the caller owns it); null for a class made only by hand. */
    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNCREATE(theClass)                  \
public:                                              \
    static const CRuntimeClass class##theClass;      \
    static CCmdTarget* CreateObject();

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                             \
    const CRuntimeClass theClass::class##theClass{#theClass, &theClass::CreateObject};      \
    CCmdTarget* theClass::CreateObject() { return new theClass; }
