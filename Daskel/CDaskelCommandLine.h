#pragma once

// The test-pattern program's command line: four words, each compared whole without case (a
// leading '/' or '-' is stripped before): "alarmpopup", "debug", "nodecode" or "nd", "norender"
// or "nr"; and "recorder:ADDRESS:PORT", the recorder whose live video the alarm pop-up shows
// (the stream port of the recorder on this computer without it). Other words are ignored.

#include "platform/mfc/CommandLineInfo.h"

#include <cstdint>
#include <string>

class CDaskelCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const WCHAR* param, BOOL flag, BOOL last) override;

    bool m_bAlarmPopup = false;
    bool m_bDebug = false;
    bool m_bNoDecode = false;
    bool m_bNoRender = false;
    /** The pop-up's recorder as the command line named it; empty: none named. */
    std::u16string m_recorderAddress;
    int32_t m_recorderPort = 0;
};
