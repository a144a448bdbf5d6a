#pragma once

// What the main frame's result boxes show: the success or failure of a recorder request (its
// text with a check mark or an error picture from the program's images, when the file is there)
// and a recorder's error report (a warning with the failed request's error text). The frame shows
// them as task dialogs; the description is plain so that its rules are tested without a window.

#include "platform/afx/CString.h"

#include <string>

namespace wq {
struct ErrorReportTag;
}

namespace pelion {

struct ResultBox {
    enum class Kind { Success, Failure, ErrorReport };
    Kind kind = Kind::Success;
    CString title;            //< empty: the application's title
    CString instruction;      //< the main instruction
    std::u16string iconFile;  //< the main icon's file; empty: none (or the warning icon of a report)
    bool owned = true;        //< owned by the frame (the error report has no owner)
    bool cancellable = false; //< Escape closes it
    bool skinned = true;      //< shown inside the skin scope
};

/** The box of a cached success or failure text. `exeFolder`: the program folder, ending in a
 *  separator; the icon is taken only when its file is a regular file there. */
ResultBox ResultMessageBox(bool success, const CString& text, const std::u16string& exeFolder);
/** The box of a recorder's error report: a warning whose instruction is the report's error text. */
ResultBox ErrorReportBox(const wq::ErrorReportTag& report);

} // namespace pelion
