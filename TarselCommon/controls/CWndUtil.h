#pragma once

// Registers a window class by name once per module instance, for windows made with their own
// class name.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/afx/CString.h"

class TARSELCOMMONGUI_API CWndUtil {
public:
    explicit CWndUtil(const WCHAR* className);
    CWndUtil(const CWndUtil&) = default;
    CWndUtil& operator=(const CWndUtil&) = default;
    virtual ~CWndUtil();

    /** TRUE when the class is registered for the module instance, now or before. Throws
     *  wq::InitialException when it cannot be registered (an empty name). */
    virtual BOOL RegisterWndClass();

    /** Whether a class of that name is registered for the current module instance. */
    static bool IsRegistered(const CString& className);

protected:
    CString m_className;
};
