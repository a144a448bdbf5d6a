#pragma once

// The task dialog: a modal dialog with a window title, an icon, a main instruction (large), a
// content text, custom buttons (or command links), common buttons, radio buttons, a verification
// check box, a progress bar (ranged or marquee), a footer, and a timer callback. It is always the
// toolkit's own window here (DoModal's argument is kept for the callers).
//
// Notifications reach the virtual handlers below in this order: OnDialogConstructed, OnCreated
// (the window exists and is laid out), then OnButtonClicked / OnRadioButtonClicked /
// OnVerificationClicked / OnTimer as they happen, OnDialogDestroyed last. A button click ends
// the dialog with the button's identifier unless OnButtonClicked clears `closeDialog`.
// Escape and the close box click an enabled IDCANCEL button; without one they end the dialog
// with IDCANCEL only under TDF_ALLOW_DIALOG_CANCELLATION.
//
// Expanded information: a text the user shows and hides with the expando button at the left of
// the button band (its control texts say what a click does); shown under the content, or under
// the footer with TDF_EXPAND_FOOTER_AREA; shown from the start with TDF_EXPANDED_BY_DEFAULT.
//
// Thread: the GUI thread. The timer callback runs on Qt timers, so derived classes keep every
// window timer identifier.

#include "platform/mfc/Dialog.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

// ---- flags (the task dialog's configuration)
constexpr DWORD TDF_ENABLE_HYPERLINKS = 0x0001;
constexpr DWORD TDF_USE_HICON_MAIN = 0x0002;
constexpr DWORD TDF_USE_HICON_FOOTER = 0x0004;
constexpr DWORD TDF_ALLOW_DIALOG_CANCELLATION = 0x0008;
constexpr DWORD TDF_USE_COMMAND_LINKS = 0x0010;
constexpr DWORD TDF_USE_COMMAND_LINKS_NO_ICON = 0x0020;
constexpr DWORD TDF_EXPAND_FOOTER_AREA = 0x0040;
constexpr DWORD TDF_EXPANDED_BY_DEFAULT = 0x0080;
constexpr DWORD TDF_VERIFICATION_FLAG_CHECKED = 0x0100;
constexpr DWORD TDF_SHOW_PROGRESS_BAR = 0x0200;
constexpr DWORD TDF_SHOW_MARQUEE_PROGRESS_BAR = 0x0400;
constexpr DWORD TDF_CALLBACK_TIMER = 0x0800;
constexpr DWORD TDF_POSITION_RELATIVE_TO_WINDOW = 0x1000;

// ---- common buttons
constexpr DWORD TDCBF_OK_BUTTON = 0x0001;
constexpr DWORD TDCBF_YES_BUTTON = 0x0002;
constexpr DWORD TDCBF_NO_BUTTON = 0x0004;
constexpr DWORD TDCBF_CANCEL_BUTTON = 0x0008;
constexpr DWORD TDCBF_RETRY_BUTTON = 0x0010;
constexpr DWORD TDCBF_CLOSE_BUTTON = 0x0020;

// ---- the built-in icons
inline const WCHAR* const TD_WARNING_ICON = reinterpret_cast<const WCHAR*>(static_cast<intptr_t>(-1));
inline const WCHAR* const TD_ERROR_ICON = reinterpret_cast<const WCHAR*>(static_cast<intptr_t>(-2));
inline const WCHAR* const TD_INFORMATION_ICON = reinterpret_cast<const WCHAR*>(static_cast<intptr_t>(-3));
inline const WCHAR* const TD_SHIELD_ICON = reinterpret_cast<const WCHAR*>(static_cast<intptr_t>(-4));

// ---- notification codes (SendNotify)
constexpr UINT TDN_CREATED = 0;
constexpr UINT TDN_NAVIGATED = 1;
constexpr UINT TDN_BUTTON_CLICKED = 2;
constexpr UINT TDN_HYPERLINK_CLICKED = 3;
constexpr UINT TDN_TIMER = 4;
constexpr UINT TDN_DESTROYED = 5;
constexpr UINT TDN_RADIO_BUTTON_CLICKED = 6;
constexpr UINT TDN_DIALOG_CONSTRUCTED = 7;
constexpr UINT TDN_VERIFICATION_CLICKED = 8;
constexpr UINT TDN_EXPANDO_BUTTON_CLICKED = 10;

// ---- progress bar states
constexpr int PBST_NORMAL = 1;
constexpr int PBST_ERROR = 2;
constexpr int PBST_PAUSED = 3;

namespace wq::toolkit::detail {
class TaskDialogLayout;
}

class WQ_TOOLKIT_API CXTPTaskDialog : public CDialog {
public:
    explicit CXTPTaskDialog(CWnd* parent = nullptr);
    ~CXTPTaskDialog() override;

    // ---- configuration (before DoModal; the texts may change while it runs)
    void SetWindowTitle(const WCHAR* title);
    void SetMainInstruction(const WCHAR* text);
    void SetContent(const WCHAR* text);
    void SetFooter(const WCHAR* text);
    void SetVerificationText(const WCHAR* text);
    /** The text the expando button shows and hides (none: no expando button). */
    void SetExpandedInformation(const WCHAR* text);
    /** The expando button's text while the information is shown; also while it is hidden when
     *  no collapsed text is given. */
    void SetExpandedControlText(const WCHAR* text);
    void SetCollapsedControlText(const WCHAR* text);
    void ExpandedByDefault(BOOL expanded = TRUE);
    void ExpandFooterArea(BOOL footer = TRUE);
    /** A built-in icon (TD_*_ICON, null for none) or an icon handle (not owned). */
    void SetMainIcon(const WCHAR* builtIn);
    void SetMainIcon(HICON icon);
    void SetFooterIcon(const WCHAR* builtIn);
    void SetFooterIcon(HICON icon);
    void AddButton(const WCHAR* text, int id);
    void AddRadioButton(const WCHAR* text, int id);
    void SetCommonButtons(DWORD buttons);
    void SetCommonButtons(BOOL ok, BOOL yes, BOOL no, BOOL cancel, BOOL retry, BOOL close);
    void SetDefaultButton(int id);
    void SetDefaultRadioButton(int id);
    void EnableCommandLinks(BOOL enable = TRUE, BOOL showIcons = TRUE);
    void EnableCancellation(BOOL enable = TRUE);
    /** FALSE centres the dialog on the screen instead of on its parent. */
    void EnableRelativePosition(BOOL enable = TRUE);
    void EnableMarquee(BOOL enable = TRUE);
    void ShowProgressBar(BOOL show = TRUE, BOOL marquee = FALSE);
    /** Width of the client area in pixels (0: the toolkit's choice). */
    void SetWidth(int width);
    DWORD GetFlags() const;
    void ModifyFlags(DWORD remove, DWORD add);

    /** Runs the dialog; the identifier of the button that ended it, -1 when it could not be
     *  shown. The argument (the system's own dialog) is ignored: it is always this window. */
    INT_PTR DoModal(BOOL useSystemDialog = TRUE);

    // ---- while it runs
    void ClickButton(int id);
    void EnableButton(int id, BOOL enable = TRUE);
    BOOL IsButtonEnabled(int id) const;
    /** Renames a button (also before the window exists). */
    void SetButtonText(int id, const WCHAR* text);
    CString GetButtonText(int id) const;
    CString GetMainInstruction() const;
    CString GetContent() const;
    CString GetExpandedInformation() const;
    /** Whether the expanded information shows now. */
    BOOL IsExpanded() const;
    /** Shows or hides the expanded information, as a click on the expando button does. */
    void ClickExpando();
    void ClickRadioButton(int id);
    void EnableRadioButton(int id, BOOL enable = TRUE);
    void ClickVerification(BOOL checked, BOOL setFocus = FALSE);
    BOOL IsVerificationChecked() const;
    int GetSelectedRadioButtonId() const;
    void SetProgressBarRange(int low, int high);
    void SetProgressBarPos(int pos);
    int GetProgressBarPos() const;
    void SetProgressBarState(int state);
    /** Starts or stops the marquee, moving one step every `stepMs`. */
    void SetProgressBarMarquee(BOOL start, int stepMs = 30);
    BOOL IsMarqueeRunning() const;

    // ---- the dialog's client and fonts (for classes that replace the creation)
    /** Makes the controls of the client area; FALSE when one cannot be made. */
    BOOL CreateClient(BOOL layout = TRUE);
    /** Places everything and sizes the window for the current texts and fonts. */
    void RecalcLayout();
    /** Runs the notification's handler (and the timer reset rule). */
    void SendNotify(UINT code, WPARAM wParam = 0, LPARAM lParam = 0);
    CFont m_font;      //< body text and buttons
    CFont m_fontLarge; //< main instruction

    /** The window's creation: the base creates the client, lays it out and sends
     *  TDN_DIALOG_CONSTRUCTED then TDN_CREATED. */
    virtual int OnCreate(LPCREATESTRUCT cs);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    /** The texts and places of the laid-out dialog (tests, screenshots). */
    const wq::toolkit::detail::TaskDialogLayout& Layout() const;

protected:
    virtual void OnDialogConstructed() {}
    virtual void OnCreated() {}
    virtual void OnDialogDestroyed() {}
    virtual void OnButtonClicked(int id, BOOL& closeDialog) {}
    virtual void OnRadioButtonClicked(int id) {}
    virtual void OnVerificationClicked(BOOL checked) {}
    virtual void OnExpandoButtonClicked(BOOL expanded) {}
    virtual void OnHyperlinkClicked(const WCHAR* url) {}
    /** Every 200 ms or so under TDF_CALLBACK_TIMER: the milliseconds since the dialog was
     *  created or since the handler last set `reset`. */
    virtual void OnTimer(DWORD elapsedMs, BOOL& reset) {}

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
