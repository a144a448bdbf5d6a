#pragma once

// The library object of the viewer dialogs library, its module (where its dialog templates are
// registered), the resource bracket callers put around creating one of its dialogs, the
// registered result messages and the library's settings.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Dialog.h"

/** The library's application object: no state; one static instance exists. */
class NIMBRA_API CNimbraApp {
public:
    CNimbraApp() = default;
    virtual ~CNimbraApp() = default;
    virtual BOOL InitInstance() { return TRUE; }
};

namespace nimbra {

/** The file name under which the library's templates are registered (LoadLibraryW finds it). */
NIMBRA_API const WCHAR* ModuleName();
/** The library's resource module (registers the templates on first use). */
NIMBRA_API HINSTANCE Module();

/**
 * The resource bracket: loads the library by its file name (one more reference), makes it the
 * resource module, and on destruction restores the previous resource module and releases the
 * reference. ok() is false when the library could not be loaded: the dialog is then not shown.
 */
class NIMBRA_API ResourceBracket {
public:
    ResourceBracket();
    ~ResourceBracket();
    ResourceBracket(const ResourceBracket&) = delete;
    ResourceBracket& operator=(const ResourceBracket&) = delete;
    bool ok() const { return m_module != nullptr; }

private:
    HMODULE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
};

/** The registered result messages; receivers register the same names. */
struct NIMBRA_API Messages {
    UINT loginDlgOk;          //< "WQ_ACP_LOGINDLG_OK"
    UINT viewInLiveMode;      //< "WQ_VIEW_IN_LIVEMODE"
    UINT viewInPlayback;      //< "WQ_VIEW_IN_PLAYBACK"
    UINT osdPatternOk;        //< "WQD_OSD_PATTERN_OK"
    UINT osdPatternCancel;    //< "WQD_OSD_PATTERN_CANCEL"
    UINT osdPatternApply;     //< "WQD_OSD_PATTERN_APPLY"
    UINT holdAlarmPopup;      //< "HOLD_ALARM_POPUP"
    UINT closeAlarmPopup;     //< "CLOSE_ALARM_POPUP"
    UINT speedSlowDownShowUpdated; //< "PATTERN_SPEED_SLOW_DOWN_DLG_SHOW_UPDATED"
};
NIMBRA_API const Messages& ResultMessages();

/** Posts `message` (no data) to `target` when it is set and is a window. */
NIMBRA_API void PostResult(CWnd* target, UINT message, WPARAM wParam = 0);

/** Blends two colours with weight w: per mille when w >= 100, else per cent. */
NIMBRA_API COLORREF BlendColor(COLORREF a, COLORREF b, int w);

/** The library's settings. The log-in dialog's default password was a build constant; it is a
 *  setting here with the same default ("2957"). */
class NIMBRA_API Settings {
public:
    static CString DefaultPassword();
    static void SetDefaultPassword(const CString& password);
};

/** Replaces the caption and every child text of `dialog` that is a translation key by its
 *  translation; other texts stay as they are. */
NIMBRA_API void TranslateDialog(CWnd* dialog);
/** The translation of one text (a text that is not a key stays as it is). */
NIMBRA_API CString Trans(const WCHAR* text);

} // namespace nimbra
