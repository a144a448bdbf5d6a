#pragma once

// The name under which a recorder is shown everywhere: its name alone, or its name followed by
// its network address in parentheses when the "show_ip" client setting is on.

#include "platform/afx/CString.h"

namespace wq {
class CEleVantor;
}

class CDisplayNameHelper {
public:
    /** The process-wide helper (made on first use). Thread: the user-interface thread. */
    static CDisplayNameHelper& GetInstance();

    void SetShowAddress(bool show) { m_showAddress = show; }
    bool IsShowAddress() const { return m_showAddress; }

    /** Empty without a recorder. With the address shown: the first address the recorder
     *  reported while its unit is connected, otherwise its configured address. */
    CString GetDisplayName(const wq::CEleVantor* recorder) const;

private:
    bool m_showAddress = true;
};
