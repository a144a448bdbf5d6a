#pragma once

// The digital output dialog's rules: which buttons a point offers, what its status reads and
// what each button sends.

#include "platform/afx/CString.h"

namespace pelion {

class DoControlRules {
public:
    struct Buttons {
        bool on = false;
        bool off = false;
        bool pulse = false;
        bool operator==(const Buttons&) const = default;
    };
    /** A locked point offers nothing; "NO"/"NC" (any case) offer ON and OFF, any other mode
     *  PULSE only. */
    static Buttons Offered(const CString& mode, bool locked);
    /** "ON" only for the state "A" exactly. */
    static const WCHAR* StatusText(const CString& state);

    enum class Command { On, Off, Pulse };
    /** The state and pulse texts a command sends. */
    static CString StateSent(Command command) { return command == Command::Off ? u"I" : u"A"; }
    static CString PulseSent(Command command, const CString& pulseAttribute)
    {
        return command == Command::Pulse ? pulseAttribute : CString();
    }
};

} // namespace pelion
