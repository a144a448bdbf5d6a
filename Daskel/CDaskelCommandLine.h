#pragma once

// The test-pattern program's command line: four words, each compared whole without case (a
// leading '/' or '-' is stripped before): "alarmpopup", "debug", "nodecode" or "nd", "norender"
// or "nr". Other words are ignored.

#include "platform/mfc/CommandLineInfo.h"

class CDaskelCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const WCHAR* param, BOOL flag, BOOL last) override;

    bool m_bAlarmPopup = false;
    bool m_bDebug = false;
    bool m_bNoDecode = false;
    bool m_bNoRender = false;
};
