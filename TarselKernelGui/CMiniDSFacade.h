#pragma once

// A hidden window of the kernel library that keeps log-on records (an account and its password)
// in memory: made as an invisible child of a window, released with it. It answers the log-on
// notice and its timer and keeps the records it is given; no part of the suite sends it work.
//
// Thread: the user-interface thread of its parent window.

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/mfc/Wnd.h"

#include <cstdint>
#include <vector>

namespace wq {

/** A log-on record: an account name and its password. */
struct TARSELKERNEL_API id_pwd_t {
    CString id;
    CString pwd;
};

class TARSELKERNEL_API CMiniDSFacade : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    /** The control identifier of the window. */
    static constexpr UINT kControlId = 123455;

    ~CMiniDSFacade() override;

    /** Makes the object and its window: a "STATIC" child of `parent` with the text "Hi", not
     *  visible, of an empty rectangle. Null when the window cannot be made (the object is not
     *  kept then). The caller releases it with ReleaseInstance. */
    static CMiniDSFacade* CreateInstance(CWnd* parent);
    /** Destroys the window and the object (one of CreateInstance); true. */
    static bool ReleaseInstance(CWnd* facade);

    /** The log-on notice ("wm_BK_MSG_LOGIN"): nothing to do; 0. */
    afx_msg LRESULT OnLogin(WPARAM wParam, LPARAM lParam);
    /** The window's default processing. */
    afx_msg void OnTimer(UINT_PTR id);
    /** Reports a log-on result: nothing is reported. */
    void SendLoginResult(unsigned result);

    /** How many records the window keeps. */
    size_t RecordCount() const { return m_records.size(); }

private:
    friend struct CMiniDSFacadeAccess; //< the tests' way to the private record keeping

    CMiniDSFacade() = default;
    /** Keeps a copy of the record; false for a null one. */
    bool BackUpData(id_pwd_t* record);

    std::vector<id_pwd_t> m_records; //< in memory only, gone with the object
    uint32_t m_number = 0;
};

} // namespace wq
