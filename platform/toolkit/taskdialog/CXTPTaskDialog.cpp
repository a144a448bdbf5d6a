/*
 * Runs a task dialog built from individual controls on an empty dialog frame. Setters store texts,
 * buttons and flags in Impl, and DoModal opens the frame. CreateClient then turns that state into
 * child controls, RecalcLayout places them, sizes the window and records the rectangles, and
 * WM_PAINT draws texts and icons from that record. Clicks, timer ticks and window creation or
 * destruction pass through SendNotify, which calls the virtual handlers and closes the dialog
 * unless the button handler refuses. CreateClient must have run before RecalcLayout, because the
 * layout moves existing controls.
 */
#include "platform/toolkit/taskdialog/CXTPTaskDialog.h"

#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/toolkit/impl/QtSupport.h"
#include "platform/toolkit/taskdialog/TaskDialogLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <vector>

using wq::toolkit::detail::TaskDialogLayout;

namespace {

// The constructor passes this id to CDialog and ToolkitModule registers the frame under it, so the
// two uses have to stay the same.
constexpr UINT kTemplateId = 0x7F10;
// OnCommand tests this id and kExpandoId before the caller's buttons, so a caller's button with
// the same number would be taken for the check box or the expando while that control exists.
constexpr UINT kVerificationId = 0x7FF0;
constexpr UINT kExpandoId = 0x7FF1;
constexpr DWORD kMultiLine = 0x2000; //< a button whose text wraps (command links)
constexpr int kMargin = 10;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonGap = 6;
constexpr int kTimerPeriodMs = 200;
constexpr COLORREF kInstructionColour = RGB(0, 51, 153);

/** The toolkit's resource module with the empty frame every task dialog starts from. */
HINSTANCE ToolkitModule()
{
    // The static local makes registration happen once, on the first call; later dialogs reuse the
    // same module.
    static const HINSTANCE module = [] {
        wq::mfc::DialogTemplate frame;
        frame.id = kTemplateId;
        frame.caption = u"";
        frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        frame.cx = 200;
        frame.cy = 80;
        return wq::mfc::RegisterResourceModule(u"wq_toolkit_taskdialog", {frame});
    }();
    return module;
}

// Ties a TDCBF_ bit to the id that a click reports and to the button's label.
struct CommonButton {
    DWORD flag;
    int id;
    const char16_t* text;
};
/** The common buttons in the order they stand, after the custom ones. */
constexpr CommonButton kCommonButtons[] = {
    {TDCBF_OK_BUTTON, IDOK, u"OK"},
    {TDCBF_YES_BUTTON, IDYES, u"Yes"},
    {TDCBF_NO_BUTTON, IDNO, u"No"},
    {TDCBF_RETRY_BUTTON, IDRETRY, u"Retry"},
    {TDCBF_CANCEL_BUTTON, IDCANCEL, u"Cancel"},
    {TDCBF_CLOSE_BUTTON, IDCLOSE, u"Close"},
};

// An icon is either a built-in code or a handle. The setters fill one and null the other, and with
// both null no room is reserved for it.
struct Icon {
    const WCHAR* builtIn = nullptr;
    HICON handle = nullptr;
    bool Present() const { return builtIn || handle; }
};

/** The size a text takes in a font, wrapped at `width` (0: one line). */
CSize Measure(HFONT font, const CString& text, int width)
{
    // An absent text must have no height, so that RecalcLayout gives it no room.
    if (text.IsEmpty())
        return CSize(0, 0);
    // A memory device context is enough for measuring, so no window is needed.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font);
    // DT_CALCRECT changes the rectangle instead of drawing. With width 0 the limit is 32767 pixels
    // and the text stays on one line; otherwise the width is fixed and the height grows with the
    // wrapped lines.
    CRect r(0, 0, width > 0 ? width : 0x7FFF, 0);
    dc.DrawText(text, &r, DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc.m_hDC, old);
    return CSize(r.Width(), r.Height());
}

/** The built-in icons, drawn: warning triangle, error and information discs, shield. */
void DrawBuiltInIcon(CDC* dc, const CRect& r, const WCHAR* code)
{
    // The pointer is compared as a number and its target is not read. A value other than -1, -2
    // and -4 keeps the defaults, a blue disc with an "i".
    const intptr_t kind = reinterpret_cast<intptr_t>(code);
    CPen pen;
    CBrush brush;
    COLORREF fill = RGB(0, 102, 204);
    const WCHAR* mark = u"i";
    if (kind == -1) {
        fill = RGB(255, 204, 0);
        mark = u"!";
    } else if (kind == -2) {
        fill = RGB(204, 0, 0);
        mark = u"\u00D7";
    } else if (kind == -4) {
        fill = RGB(0, 82, 164);
        mark = u"";
    }
    // The outline is the fill at half brightness: RGB(0, 102, 204) gets a border of RGB(0, 51,
    // 102).
    pen.CreatePen(PS_SOLID, 1, RGB(GetRValue(fill) / 2, GetGValue(fill) / 2, GetBValue(fill) / 2));
    brush.CreateSolidBrush(fill);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    if (kind == -1) {
        const POINT triangle[] = {{r.left + r.Width() / 2, r.top + 1}, {r.right - 1, r.bottom - 2}, {r.left + 1, r.bottom - 2}};
        dc->Polygon(triangle, 3);
    } else if (kind == -4) {
        const POINT shield[] = {{r.left + 3, r.top + 4}, {r.left + r.Width() / 2, r.top + 1}, {r.right - 3, r.top + 4},
            {r.right - 5, r.bottom - 8}, {r.left + r.Width() / 2, r.bottom - 1}, {r.left + 5, r.bottom - 8}};
        dc->Polygon(shield, 6);
    } else {
        dc->Ellipse(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    // The old pen and brush go back before the local ones are destroyed at the end of the
    // function, as a GDI object must not be deleted while it is selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    // The shield has an empty mark and is finished here.
    if (*mark) {
        CFont font;
        // A negative height asks for the character height. A 32 pixel icon gives -32 * 2 / 3 =
        // -21.
        font.CreateFont(-r.Height() * 2 / 3, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        CFont* oldFont = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(kind == -1 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        CRect text = r;
        // The wide part of the triangle is at the bottom, so its mark is moved down. At 32 pixels
        // the top drops by 5, which lowers the centred mark by about half of that.
        if (kind == -1)
            text.top += r.Height() / 6;
        dc->DrawText(mark, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(oldFont);
    }
}

void DrawIcon(CDC* dc, const CRect& r, const Icon& icon)
{
    if (icon.handle)
        ::DrawIconEx(dc->m_hDC, r.left, r.top, icon.handle, r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
    else if (icon.builtIn)
        DrawBuiltInIcon(dc, r, icon.builtIn);
}

// Both fonts come from the system's message font; the large one differs in height alone.
void MakeDefaultFonts(CFont& body, CFont& large)
{
    NONCLIENTMETRICSW metrics{};
    // The size has to be filled in before the call, since Windows uses it to tell which layout of
    // the structure the caller has.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW lf = metrics.lfMessageFont;
    body.CreateFontIndirect(&lf);
    lf.lfHeight = -16; // 12 points at 96 pixels per inch
    large.CreateFontIndirect(&lf);
}

} // namespace

// Holds two kinds of state: the configuration, which stays between runs, and the running part,
// which CreateClient fills from it.
struct CXTPTaskDialog::Impl {
    // Serves push buttons and radio buttons alike. The window is null until CreateClient makes it,
    // so methods that can be called earlier test it first.
    struct Button {
        int id;
        CString text;
        // True for buttons from AddButton. With command links on, these become full-width rows
        // while the common buttons stay in the band.
        bool custom;
        bool enabled = true;
        std::unique_ptr<CButton> wnd{};
    };
    CString title;
    CString mainInstruction;
    CString content;
    CString footer;
    CString verificationText;
    CString expandedInformation;
    CString expandedControlText;
    CString collapsedControlText;
    bool expanded = false;
    Icon mainIcon;
    Icon footerIcon;
    std::vector<Button> custom;   //< in the order added
    std::vector<Button> radios;
    DWORD commonButtons = 0;
    DWORD flags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    // Zero means no choice, and CreateClient then takes the first button.
    int defaultButton = 0;
    int defaultRadio = 0;
    // The client width in pixels, without the frame. Zero lets RecalcLayout work it out.
    int width = 0;
    // while it runs
    std::vector<Button> buttons;  //< every push button, in display order
    std::unique_ptr<CButton> verification;
    std::unique_ptr<CButton> expando;
    bool verificationChecked = false;
    int selectedRadio = 0;
    // The dialog's widget owns the bar. QPointer turns null when the widget deletes it, which is
    // why the progress methods test it before use.
    QPointer<QProgressBar> progress;
    int progressLow = 0;
    int progressHigh = 100;
    int progressPos = 0;
    bool marquee = false;
    QTimer callbackTimer;
    // Measures the time since the timer was started or since OnTimer last asked for a reset.
    QElapsedTimer sinceReset;
    // Written by RecalcLayout and read by WM_PAINT, so painting does not have to measure texts.
    TaskDialogLayout layout;
    // Tells OnInitDialog whether CreateClient got to its end in this run.
    bool clientMade = false;

    /** The expando button's text: an arrow that says which way a click goes, then the text. */
    CString ExpandoText() const
    {
        // Without a collapsed text the expanded one serves both states: with just "Details" set,
        // the arrow alone changes.
        const CString& text = expanded || collapsedControlText.IsEmpty() ? expandedControlText : collapsedControlText;
        return CString(expanded ? u"\u25B2 " : u"\u25BC ") + text;
    }

    // Searches the running buttons, not the configured ones, so it finds nothing before the first
    // CreateClient. With duplicate ids the first match wins. The pointer is good until
    // CreateClient rebuilds the list.
    Button* Find(int id)
    {
        for (Button& b : buttons)
            if (b.id == id)
                return &b;
        return nullptr;
    }
};

CXTPTaskDialog::CXTPTaskDialog(CWnd* parent) : CDialog(kTemplateId, parent), m_impl(std::make_unique<Impl>())
{
    MakeDefaultFonts(m_font, m_fontLarge);
    m_impl->title = wq::toolkit::detail::FromQString(QCoreApplication::applicationName());
    m_impl->callbackTimer.setInterval(kTimerPeriodMs);
    // The lambda may keep this, because the timer lives in Impl and is destroyed together with the
    // dialog object.
    QObject::connect(&m_impl->callbackTimer, &QTimer::timeout, [this] {
        if (!(m_impl->flags & TDF_CALLBACK_TIMER)) {
            m_impl->callbackTimer.stop(); // the animation stops once the flag is taken away
            return;
        }
        SendNotify(TDN_TIMER, static_cast<WPARAM>(m_impl->sinceReset.elapsed()));
    });
}

CXTPTaskDialog::~CXTPTaskDialog()
{
    // The timer stops first so that no tick arrives during teardown. A derived class is already
    // gone here, so virtual handlers reached through DestroyWindow resolve to this class's
    // versions.
    m_impl->callbackTimer.stop();
    if (m_hWnd)
        DestroyWindow();
}

// ---- configuration

void CXTPTaskDialog::SetWindowTitle(const WCHAR* title)
{
    // A null text counts as empty, as in the other text setters. Before the window exists the
    // title is just stored, and OnCreate applies it.
    m_impl->title = title ? title : u"";
    if (m_hWnd)
        SetWindowText(m_impl->title);
}

void CXTPTaskDialog::SetMainInstruction(const WCHAR* text)
{
    // The new text may wrap to another number of lines, which shifts what stands below it, so an
    // open dialog is laid out again.
    m_impl->mainInstruction = text ? text : u"";
    if (m_hWnd)
        RecalcLayout();
}

void CXTPTaskDialog::SetContent(const WCHAR* text)
{
    m_impl->content = text ? text : u"";
    if (m_hWnd)
        RecalcLayout();
}

void CXTPTaskDialog::SetFooter(const WCHAR* text)
{
    m_impl->footer = text ? text : u"";
    if (m_hWnd)
        RecalcLayout();
}

// CreateClient makes the check box from this text, and an empty text means no box. It therefore
// has to be set before the dialog opens.
void CXTPTaskDialog::SetVerificationText(const WCHAR* text) { m_impl->verificationText = text ? text : u""; }

void CXTPTaskDialog::SetExpandedInformation(const WCHAR* text)
{
    m_impl->expandedInformation = text ? text : u"";
    // The expando exists when this text was not empty at creation. Without it there is nothing to
    // open, and the text is stored for a later CreateClient.
    if (m_hWnd && m_impl->expando)
        RecalcLayout();
}

void CXTPTaskDialog::SetExpandedControlText(const WCHAR* text) { m_impl->expandedControlText = text ? text : u""; }
void CXTPTaskDialog::SetCollapsedControlText(const WCHAR* text) { m_impl->collapsedControlText = text ? text : u""; }

void CXTPTaskDialog::ExpandedByDefault(BOOL expanded)
{
    // CreateClient reads this flag once for the starting state; after that ClickExpando changes
    // the state and leaves the flag alone.
    ModifyFlags(TDF_EXPANDED_BY_DEFAULT, expanded ? TDF_EXPANDED_BY_DEFAULT : 0);
}

void CXTPTaskDialog::ExpandFooterArea(BOOL footer)
{
    ModifyFlags(TDF_EXPAND_FOOTER_AREA, footer ? TDF_EXPAND_FOOTER_AREA : 0);
}

void CXTPTaskDialog::SetMainIcon(const WCHAR* builtIn)
{
    m_impl->mainIcon = Icon{builtIn, nullptr};
    if (m_hWnd)
        RecalcLayout();
}

void CXTPTaskDialog::SetMainIcon(HICON icon)
{
    // The handle is stored as given and not destroyed here, so the caller must keep it valid for
    // as long as the dialog can paint.
    m_impl->mainIcon = Icon{nullptr, icon};
    if (m_hWnd)
        RecalcLayout();
}

void CXTPTaskDialog::SetFooterIcon(const WCHAR* builtIn) { m_impl->footerIcon = Icon{builtIn, nullptr}; }
void CXTPTaskDialog::SetFooterIcon(HICON icon) { m_impl->footerIcon = Icon{nullptr, icon}; }

void CXTPTaskDialog::AddButton(const WCHAR* text, int id)
{
    // CreateClient copies this list, so buttons have to be added before the dialog opens. Ids
    // should be unique, because Find stops at the first match.
    m_impl->custom.push_back({id, text ? text : u"", true});
}

void CXTPTaskDialog::AddRadioButton(const WCHAR* text, int id)
{
    // Radios also have to be added before the dialog opens, since RecalcLayout expects a window
    // behind each one.
    m_impl->radios.push_back({id, text ? text : u"", true});
}

void CXTPTaskDialog::SetCommonButtons(DWORD buttons) { m_impl->commonButtons = buttons; }

void CXTPTaskDialog::SetCommonButtons(BOOL ok, BOOL yes, BOOL no, BOOL cancel, BOOL retry, BOOL close)
{
    // The order of the parameters does not matter for display; kCommonButtons decides where each
    // button stands.
    m_impl->commonButtons = (ok ? TDCBF_OK_BUTTON : 0) | (yes ? TDCBF_YES_BUTTON : 0) | (no ? TDCBF_NO_BUTTON : 0) |
        (cancel ? TDCBF_CANCEL_BUTTON : 0) | (retry ? TDCBF_RETRY_BUTTON : 0) | (close ? TDCBF_CLOSE_BUTTON : 0);
}

void CXTPTaskDialog::SetDefaultButton(int id) { m_impl->defaultButton = id; }
void CXTPTaskDialog::SetDefaultRadioButton(int id) { m_impl->defaultRadio = id; }

void CXTPTaskDialog::EnableCommandLinks(BOOL enable, BOOL showIcons)
{
    // Both bits are cleared before one is set, so the two link styles cannot be on together
    // through this method.
    ModifyFlags(TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON,
        enable ? (showIcons ? TDF_USE_COMMAND_LINKS : TDF_USE_COMMAND_LINKS_NO_ICON) : 0);
}

void CXTPTaskDialog::EnableCancellation(BOOL enable)
{
    ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION, enable ? TDF_ALLOW_DIALOG_CANCELLATION : 0);
}

void CXTPTaskDialog::EnableRelativePosition(BOOL enable)
{
    ModifyFlags(TDF_POSITION_RELATIVE_TO_WINDOW, enable ? TDF_POSITION_RELATIVE_TO_WINDOW : 0);
}

void CXTPTaskDialog::EnableMarquee(BOOL enable)
{
    ModifyFlags(TDF_SHOW_MARQUEE_PROGRESS_BAR, enable ? TDF_SHOW_MARQUEE_PROGRESS_BAR : 0);
}

void CXTPTaskDialog::ShowProgressBar(BOOL show, BOOL marquee)
{
    // As with the link styles, both bits are cleared first, and the bar is either normal or
    // marquee.
    ModifyFlags(TDF_SHOW_PROGRESS_BAR | TDF_SHOW_MARQUEE_PROGRESS_BAR,
        show ? (marquee ? TDF_SHOW_MARQUEE_PROGRESS_BAR : TDF_SHOW_PROGRESS_BAR) : 0);
}

// A negative width becomes 0, which means automatic.
void CXTPTaskDialog::SetWidth(int width) { m_impl->width = std::max(0, width); }
DWORD CXTPTaskDialog::GetFlags() const { return m_impl->flags; }

void CXTPTaskDialog::ModifyFlags(DWORD remove, DWORD add)
{
    // Bits are removed before others are added, so a bit in both arguments ends up set. The BOOL
    // setters rely on this: they remove their flag in each case and add it back for TRUE.
    m_impl->flags = (m_impl->flags & ~remove) | add;
    // Covers a flag added while the dialog is open; OnInitDialog starts the timer for one set
    // earlier. A running timer is left alone so its elapsed time is kept.
    if (m_hWnd && (add & TDF_CALLBACK_TIMER) && !m_impl->callbackTimer.isActive()) {
        m_impl->sinceReset.start();
        m_impl->callbackTimer.start();
    }
}

INT_PTR CXTPTaskDialog::DoModal(BOOL)
{
    // The scope has to last through the modal call, because the base class looks up the frame
    // template during it.
    wq::mfc::ResourceScope scope(ToolkitModule());
    // A second run must not inherit the mark of the first, or OnInitDialog would take the old
    // client for a new one.
    m_impl->clientMade = false;
    return CDialog::DoModal();
}

// ---- while it runs

void CXTPTaskDialog::ClickButton(int id)
{
    // A disabled button swallows the click. An id without a button is still passed on, so code can
    // close the dialog with a result that no button has.
    if (Impl::Button* b = m_impl->Find(id); b && !b->enabled)
        return;
    SendNotify(TDN_BUTTON_CLICKED, static_cast<WPARAM>(id));
}

void CXTPTaskDialog::EnableButton(int id, BOOL enable)
{
    Impl::Button* b = m_impl->Find(id);
    if (!b)
        return;
    // The flag is kept beside the window's own state because ClickButton and IsButtonEnabled read
    // it.
    b->enabled = enable != FALSE;
    if (b->wnd && b->wnd->m_hWnd)
        b->wnd->EnableWindow(enable);
}

void CXTPTaskDialog::SetButtonText(int id, const WCHAR* text)
{
    Impl::Button* b = m_impl->Find(id);
    if (!b)
        return;
    b->text = text ? text : u"";
    if (b->wnd && b->wnd->m_hWnd) {
        b->wnd->SetWindowText(b->text);
        // The button's width follows its text, so its neighbours may have to move.
        RecalcLayout();
    }
}

CString CXTPTaskDialog::GetMainInstruction() const { return m_impl->mainInstruction; }
CString CXTPTaskDialog::GetContent() const { return m_impl->content; }
CString CXTPTaskDialog::GetExpandedInformation() const { return m_impl->expandedInformation; }
BOOL CXTPTaskDialog::IsExpanded() const { return m_impl->expanded; }

void CXTPTaskDialog::ClickExpando()
{
    if (!m_impl->expando)
        return;
    // The state flips first, as both ExpandoText and RecalcLayout read it. The notification comes
    // last, so the handler finds the dialog already laid out.
    m_impl->expanded = !m_impl->expanded;
    if (m_impl->expando->m_hWnd)
        m_impl->expando->SetWindowText(m_impl->ExpandoText());
    if (m_hWnd)
        RecalcLayout();
    SendNotify(TDN_EXPANDO_BUTTON_CLICKED, m_impl->expanded ? 1 : 0);
}

CString CXTPTaskDialog::GetButtonText(int id) const
{
    Impl::Button* b = m_impl->Find(id);
    return b ? b->text : CString();
}

BOOL CXTPTaskDialog::IsButtonEnabled(int id) const
{
    Impl::Button* b = m_impl->Find(id);
    return b && b->enabled;
}

void CXTPTaskDialog::ClickRadioButton(int id)
{
    // A click from code does not pass through the automatic radio handling, so each button's check
    // is set by hand before the handler hears of it.
    for (Impl::Button& r : m_impl->radios)
        if (r.wnd && r.wnd->m_hWnd)
            r.wnd->SetCheck(r.id == id ? BST_CHECKED : BST_UNCHECKED);
    m_impl->selectedRadio = id;
    SendNotify(TDN_RADIO_BUTTON_CLICKED, static_cast<WPARAM>(id));
}

void CXTPTaskDialog::EnableRadioButton(int id, BOOL enable)
{
    for (Impl::Button& r : m_impl->radios)
        if (r.id == id) {
            // The flag is stored even without a window; CreateClient applies it when it makes the
            // radio.
            r.enabled = enable != FALSE;
            if (r.wnd && r.wnd->m_hWnd)
                r.wnd->EnableWindow(enable);
        }
}

void CXTPTaskDialog::ClickVerification(BOOL checked, BOOL setFocus)
{
    m_impl->verificationChecked = checked != FALSE;
    if (m_impl->verification && m_impl->verification->m_hWnd) {
        m_impl->verification->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        if (setFocus)
            m_impl->verification->SetFocus();
    }
    // The handler is called for changes made by code too, even if there is no box or the state
    // stays the same.
    SendNotify(TDN_VERIFICATION_CLICKED, static_cast<WPARAM>(checked ? 1 : 0));
}

BOOL CXTPTaskDialog::IsVerificationChecked() const { return m_impl->verificationChecked; }
int CXTPTaskDialog::GetSelectedRadioButtonId() const { return m_impl->selectedRadio; }

void CXTPTaskDialog::SetProgressBarRange(int low, int high)
{
    m_impl->progressLow = low;
    // Keeps low <= high, which std::clamp in SetProgressBarPos requires. A range of 10 to 5
    // becomes 10 to 10.
    m_impl->progressHigh = std::max(low, high);
    // During a marquee the bar's range has to stay 0..0, so the new limits are just stored until
    // SetProgressBarMarquee applies them.
    if (m_impl->progress && !m_impl->marquee)
        m_impl->progress->setRange(m_impl->progressLow, m_impl->progressHigh);
}

void CXTPTaskDialog::SetProgressBarPos(int pos)
{
    // With a range of 0 to 100, a position of 150 is stored as 100, and GetProgressBarPos returns
    // that.
    m_impl->progressPos = std::clamp(pos, m_impl->progressLow, m_impl->progressHigh);
    if (m_impl->progress && !m_impl->marquee)
        m_impl->progress->setValue(m_impl->progressPos);
}

int CXTPTaskDialog::GetProgressBarPos() const { return m_impl->progressPos; }

void CXTPTaskDialog::SetProgressBarState(int state)
{
    // The state is not stored, so it affects just a bar that exists now.
    if (!m_impl->progress)
        return;
    QPalette pal = m_impl->progress->palette();
    const QColor colour = state == PBST_ERROR ? QColor(204, 0, 0) : state == PBST_PAUSED ? QColor(218, 165, 32) : QColor(6, 176, 37);
    pal.setColor(QPalette::Highlight, colour);
    m_impl->progress->setPalette(pal);
}

void CXTPTaskDialog::SetProgressBarMarquee(BOOL start, int)
{
    m_impl->marquee = start != FALSE;
    if (!m_impl->progress)
        return;
    // A range of 0..0 is Qt's busy indicator.
    if (m_impl->marquee)
        m_impl->progress->setRange(0, 0);
    else {
        // The range goes first, because QProgressBar ignores a value outside its current range.
        m_impl->progress->setRange(m_impl->progressLow, m_impl->progressHigh);
        m_impl->progress->setValue(m_impl->progressPos);
    }
}

BOOL CXTPTaskDialog::IsMarqueeRunning() const { return m_impl->marquee; }

// ---- creation and layout

BOOL CXTPTaskDialog::CreateClient(BOOL layout)
{
    Impl& d = *m_impl;
    // The list is rebuilt for each client, so texts and enabled states changed during an earlier
    // run do not carry over.
    d.buttons.clear();
    for (const Impl::Button& b : d.custom)
        d.buttons.push_back({b.id, b.text, true});
    for (const CommonButton& c : kCommonButtons)
        if (d.commonButtons & c.flag)
            d.buttons.push_back({c.id, c.text, false});
    if (d.buttons.empty())
        d.buttons.push_back({IDOK, u"OK", false}); // a task dialog always has a way out
    const bool links = (d.flags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON)) != 0;
    // A default that matches no button falls back to the first: asking for IDNO when OK is the
    // sole button gives IDOK.
    const int defaultId = d.defaultButton && d.Find(d.defaultButton) ? d.defaultButton : d.buttons.front().id;
    for (Impl::Button& b : d.buttons) {
        b.wnd = std::make_unique<CButton>();
        DWORD style = WS_VISIBLE | WS_TABSTOP | (b.id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (links && b.custom)
            style |= kMultiLine;
        // The rectangle is provisional; RecalcLayout moves the control to its place.
        if (!b.wnd->Create(b.text, style, CRect(0, 0, kButtonMinWidth, kButtonHeight), this, static_cast<UINT>(b.id)))
            return FALSE;
        b.wnd->SetFont(&m_font, FALSE);
    }
    // Must match the button drawn as default, since OnOK and the first focus ask for this id.
    SetDefID(static_cast<UINT>(defaultId));
    for (Impl::Button& r : d.radios) {
        r.wnd = std::make_unique<CButton>();
        if (!r.wnd->Create(r.text, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, CRect(0, 0, 100, 20), this, static_cast<UINT>(r.id)))
            return FALSE;
        r.wnd->SetFont(&m_font, FALSE);
        r.wnd->EnableWindow(r.enabled);
    }
    if (!d.radios.empty()) {
        // Zero picks the first radio. The starting choice is recorded without a notification.
        const int chosen = d.defaultRadio ? d.defaultRadio : d.radios.front().id;
        d.selectedRadio = chosen;
        for (Impl::Button& r : d.radios)
            r.wnd->SetCheck(r.id == chosen ? BST_CHECKED : BST_UNCHECKED);
    }
    if (!d.verificationText.IsEmpty()) {
        d.verification = std::make_unique<CButton>();
        if (!d.verification->Create(d.verificationText, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 100, 20), this, kVerificationId))
            return FALSE;
        d.verification->SetFont(&m_font, FALSE);
        d.verificationChecked = (d.flags & TDF_VERIFICATION_FLAG_CHECKED) != 0;
        d.verification->SetCheck(d.verificationChecked ? BST_CHECKED : BST_UNCHECKED);
    }
    // A run without expanded information must find a null pointer here, since the layout and
    // ClickExpando use it to decide whether there is an expando.
    d.expando.reset();
    if (!d.expandedInformation.IsEmpty()) {
        // Has to be set before the button is created, because ExpandoText picks the arrow and the
        // label from it.
        d.expanded = (d.flags & TDF_EXPANDED_BY_DEFAULT) != 0;
        d.expando = std::make_unique<CButton>();
        if (!d.expando->Create(d.ExpandoText(), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 100, kButtonHeight),
                               this, kExpandoId))
            return FALSE;
        d.expando->SetFont(&m_font, FALSE);
    }
    if (d.flags & (TDF_SHOW_PROGRESS_BAR | TDF_SHOW_MARQUEE_PROGRESS_BAR)) {
        auto* bar = new QProgressBar(wq::mfc::WidgetOf(m_hWnd));
        bar->setTextVisible(false);
        d.progress = bar;
        d.marquee = (d.flags & TDF_SHOW_MARQUEE_PROGRESS_BAR) != 0;
        // Puts the bar into busy mode or applies the stored range and position, so values set
        // before the dialog opened take effect.
        SetProgressBarMarquee(d.marquee);
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        bar->show();
    }
    d.clientMade = true;
    if (layout)
        RecalcLayout();
    return TRUE;
}

// Computes positions from top to bottom, with y as the next free line, moves the controls to them
// and finally fits the window. Must run after CreateClient and after changes to a text, an icon or
// the expanded state.
void CXTPTaskDialog::RecalcLayout()
{
    Impl& d = *m_impl;
    TaskDialogLayout& l = d.layout;
    const HFONT body = static_cast<HFONT>(m_font.m_hObject);
    const HFONT large = static_cast<HFONT>(m_fontLarge.m_hObject);
    const bool links = (d.flags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON)) != 0;

    // The width: the caller's, else wide enough for the button row and a readable text column.
    std::vector<int> widths;
    int rowWidth = 0;
    for (const Impl::Button& b : d.buttons) {
        if (links && b.custom) {
            // A command link takes no room in the row, but its 0 keeps widths aligned with the
            // indexes of d.buttons.
            widths.push_back(0);
            continue;
        }
        // A text 100 pixels wide gives a button of 116; one of 30 would give 46 and is raised to
        // 75.
        const int w = std::max(kButtonMinWidth, static_cast<int>(Measure(body, b.text, 0).cx) + 16);
        widths.push_back(w);
        rowWidth += w + kButtonGap;
    }
    // The 24 extra pixels are for the box beside its label.
    const int verificationWidth = d.verification ? static_cast<int>(Measure(body, d.verificationText, 0).cx) + 24 : 0;
    // The expando button takes the left of the band, the verification box the row under it.
    const int expandoWidth =
        d.expando ? std::max(kButtonMinWidth, static_cast<int>(Measure(body, d.ExpandoText(), 0).cx) + 16) : 0;
    // The expando and the check box stand in different rows, so the wider one counts, not the sum.
    const int leftWidth = std::max(verificationWidth, expandoWidth + (expandoWidth > 0 ? kButtonGap : 0));
    // Five buttons of 75 need 5 * 81 + 20 = 425 pixels. Two need 182 and get the minimum of 360. A
    // width from the caller is taken as it is.
    const int width = d.width > 0 ? d.width : std::max(360, rowWidth + leftWidth + 2 * kMargin);

    l = TaskDialogLayout{};
    const bool icon = d.mainIcon.Present();
    // With an icon the text starts at 10 + 32 + 10 = 52, which leaves 298 pixels for text in a
    // client 360 wide.
    const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    // The floor of 40 keeps the column positive when the caller's width is very small.
    const int textWidth = std::max(40, width - textLeft - kMargin);
    int y = kMargin;
    if (icon)
        l.icon = CRect(kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize);
    const CSize instruction = Measure(large, d.mainInstruction, textWidth);
    l.mainInstruction = CRect(textLeft, y, textLeft + textWidth, y + instruction.cy);
    // The gap of 8 is added when both texts are present.
    y += instruction.cy + (instruction.cy && !d.content.IsEmpty() ? 8 : 0);
    const CSize content = Measure(body, d.content, textWidth);
    l.content = CRect(textLeft, y, textLeft + textWidth, y + content.cy);
    y += content.cy + kMargin;
    const bool expandedInFooter = (d.flags & TDF_EXPAND_FOOTER_AREA) != 0;
    const bool showExpanded = d.expando && d.expanded;
    if (showExpanded && !expandedInFooter) {
        const CSize expanded = Measure(body, d.expandedInformation, textWidth);
        l.expandedInformation = CRect(textLeft, y, textLeft + textWidth, y + expanded.cy);
        y += expanded.cy + kMargin;
    }
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        Impl::Button& b = d.buttons[i];
        if (!(links && b.custom))
            continue;
        // The label wraps 16 pixels short of the button's width to leave an inner margin. A label
        // 30 pixels high gives a row of 46; the minimum is 31.
        const int h = std::max(kButtonHeight + 8, static_cast<int>(Measure(body, b.text, textWidth - 16).cy) + 16);
        const CRect r(textLeft, y, textLeft + textWidth, y + h);
        b.wnd->MoveWindow(&r);
        l.buttons.push_back({b.id, b.text, r, true});
        y += h + 4;
    }
    for (Impl::Button& r : d.radios) {
        const CRect rr(textLeft, y, textLeft + textWidth, y + 20);
        r.wnd->MoveWindow(&rr);
        l.radios.push_back({r.id, r.text, rr, false});
        y += 22;
    }
    if (d.progress) {
        l.progress = CRect(textLeft, y, textLeft + textWidth, y + 15);
        d.progress->setGeometry(l.progress.left, l.progress.top, l.progress.Width(), l.progress.Height());
        y += 15 + kMargin;
    }
    const int upperBottom = std::max(y, icon ? static_cast<int>(l.icon.bottom) + kMargin : 0);

    // The button band: push buttons right-aligned, the verification box on the left.
    const int bandRows = d.expando && d.verification ? 2 : 1;
    // One row makes the band 23 + 20 = 43 pixels high; an expando together with a check box makes
    // it 2 * 23 + 4 + 20 = 70.
    l.buttonBand = CRect(0, upperBottom, width, upperBottom + bandRows * kButtonHeight + (bandRows - 1) * 4 + 2 * kMargin);
    if (d.expando) {
        l.expando = CRect(kMargin, upperBottom + kMargin, kMargin + expandoWidth, upperBottom + kMargin + kButtonHeight);
        l.expandoText = d.ExpandoText();
        d.expando->MoveWindow(&l.expando);
    }
    // Places the row from the right, last button first. At width 360 with two buttons of 75, the
    // last takes 275 to 350 and the one before it 194 to 269.
    int x = width - kMargin;
    for (size_t i = d.buttons.size(); i-- > 0;) {
        Impl::Button& b = d.buttons[i];
        if (links && b.custom)
            continue;
        const CRect r(x - widths[i], upperBottom + kMargin, x, upperBottom + kMargin + kButtonHeight);
        b.wnd->MoveWindow(&r);
        x -= widths[i] + kButtonGap;
    }
    // A second pass records the row in display order, as the loop above runs backwards.
    for (size_t i = 0; i < d.buttons.size(); ++i)
        if (!(links && d.buttons[i].custom)) {
            CRect r;
            // The window's rectangle is in screen coordinates, while the layout record uses client
            // coordinates.
            d.buttons[i].wnd->GetWindowRect(&r);
            ScreenToClient(&r);
            l.buttons.push_back({d.buttons[i].id, d.buttons[i].text, r, false});
        }
    if (d.verification) {
        // Below an expando the box moves down one row: with the band at 52 it starts at 52 + 10 +
        // 2 + 27 = 91.
        const int top = upperBottom + kMargin + 2 + (d.expando ? kButtonHeight + 4 : 0);
        l.verification = CRect(kMargin, top, kMargin + verificationWidth, top + 20);
        d.verification->MoveWindow(&l.verification);
    }
    int bottom = l.buttonBand.bottom;
    if (!d.footer.IsEmpty()) {
        // A footer icon is 16 pixels wide with a gap of 6, which moves the text from 10 to 32.
        // WM_PAINT draws the icon with the same 16.
        const int footerLeft = kMargin + (d.footerIcon.Present() ? 16 + 6 : 0);
        const CSize footer = Measure(body, d.footer, width - footerLeft - kMargin);
        l.footer = CRect(footerLeft, bottom + kMargin, width - kMargin, bottom + kMargin + footer.cy);
        bottom = l.footer.bottom + kMargin;
    }
    // In the footer area the expanded text goes below the footer and uses the full width between
    // the margins.
    if (showExpanded && expandedInFooter) {
        const CSize expanded = Measure(body, d.expandedInformation, width - 2 * kMargin);
        l.expandedInformation = CRect(kMargin, bottom + kMargin, width - kMargin, bottom + kMargin + expanded.cy);
        bottom = l.expandedInformation.bottom + kMargin;
    }
    l.builtInIcon = d.mainIcon.builtIn;
    l.iconHandle = d.mainIcon.handle;
    l.client = CSize(width, bottom);

    // The window takes the client size plus its frame.
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame is what the window has beyond its client area; adding it makes the client come out
    // at the computed size.
    const int frameX = window.Width() - client.Width();
    const int frameY = window.Height() - client.Height();
    SetWindowPos(nullptr, 0, 0, width + frameX, bottom + frameY, SWP_NOMOVE | SWP_NOZORDER);
    // Texts and icons are painted, not child controls, so a new layout shows after a repaint.
    Invalidate();
}

void CXTPTaskDialog::SendNotify(UINT code, WPARAM wParam, LPARAM lParam)
{
    switch (code) {
    case TDN_DIALOG_CONSTRUCTED: OnDialogConstructed(); break;
    case TDN_CREATED: OnCreated(); break;
    case TDN_DESTROYED: OnDialogDestroyed(); break;
    case TDN_BUTTON_CLICKED: {
        // Closing is the default; the handler keeps the dialog open by setting this to FALSE.
        BOOL close = TRUE;
        OnButtonClicked(static_cast<int>(wParam), close);
        // The handler may have destroyed the window itself. The button's id becomes the result of
        // DoModal.
        if (close && m_hWnd)
            EndDialog(static_cast<int>(wParam));
        break;
    }
    case TDN_RADIO_BUTTON_CLICKED: OnRadioButtonClicked(static_cast<int>(wParam)); break;
    case TDN_VERIFICATION_CLICKED: OnVerificationClicked(wParam ? TRUE : FALSE); break;
    case TDN_EXPANDO_BUTTON_CLICKED: OnExpandoButtonClicked(wParam ? TRUE : FALSE); break;
    case TDN_HYPERLINK_CLICKED: OnHyperlinkClicked(reinterpret_cast<const WCHAR*>(lParam)); break;
    case TDN_TIMER: {
        BOOL reset = FALSE;
        OnTimer(static_cast<DWORD>(wParam), reset);
        // Without a reset the reported time keeps growing, about 200, 400, 600 ms; after one it
        // counts from zero again.
        if (reset)
            m_impl->sinceReset.start();
        break;
    }
    default: break;
    }
}

int CXTPTaskDialog::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 tells Windows to abandon the window.
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    SetWindowText(m_impl->title);
    // If the client could not be made, the window stays and neither notification is sent;
    // OnInitDialog then tries once more.
    if (!CreateClient(TRUE))
        return 0;
    SendNotify(TDN_DIALOG_CONSTRUCTED);
    SendNotify(TDN_CREATED);
    return 0;
}

BOOL CXTPTaskDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Impl& d = *m_impl;
    if (!d.clientMade && CreateClient(TRUE)) // a creation that replaced ours without a client
        SendNotify(TDN_CREATED);
    else if (d.clientMade)
        RecalcLayout(); // the dialog's initialisation gave the window its template's size again
    // Place: over the parent, or in the middle of the work area.
    CRect r;
    GetWindowRect(&r);
    CRect area = XTPMultiMonitor()->GetWorkArea();
    if ((d.flags & TDF_POSITION_RELATIVE_TO_WINDOW) && m_pParentWnd && m_pParentWnd->m_hWnd)
        m_pParentWnd->GetWindowRect(&area);
    // Centres the window on the area: a parent from 100 to 900 and a dialog 360 wide give 100 +
    // (800 - 360) / 2 = 320.
    SetWindowPos(nullptr, area.left + (area.Width() - r.Width()) / 2, area.top + (area.Height() - r.Height()) / 2, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER);
    // Starts the clock at initialisation, for a flag that was set before the window existed.
    if (d.flags & TDF_CALLBACK_TIMER) {
        d.sinceReset.start();
        d.callbackTimer.start();
    }
    // Once shown, the dialog is the active window with the default button focused.
    const HWND self = m_hWnd;
    // Deferred to the event loop, so it runs after initialisation is over. The widget as context
    // cancels the call if it is deleted first, and the handle is checked again inside.
    QTimer::singleShot(0, wq::mfc::WidgetOf(self), [this, self] {
        if (!::IsWindow(self))
            return;
        wq::mfc::WidgetOf(self)->activateWindow();
        // The id is in the low word; the high word of the answer marks that a default exists.
        if (Impl::Button* b = m_impl->Find(static_cast<int>(LOWORD(GetDefID()))); b && b->wnd && b->wnd->m_hWnd)
            b->wnd->SetFocus();
    });
    return FALSE; // the focus is set
}

// The base class is not called, so Enter goes the same way as a click: a disabled default button
// does nothing and the handler can keep the dialog open.
void CXTPTaskDialog::OnOK()
{
    // Enter: the default button.
    ClickButton(static_cast<int>(LOWORD(GetDefID())));
}

void CXTPTaskDialog::OnCancel()
{
    // Escape and the close box: the Cancel button when there is one, else only when allowed.
    if (Impl::Button* b = m_impl->Find(IDCANCEL)) {
        // A disabled Cancel button blocks Escape and the close box even when cancellation is
        // allowed, because the flag below is looked at just when there is no such button.
        if (b->enabled)
            ClickButton(IDCANCEL);
        return;
    }
    if (m_impl->flags & TDF_ALLOW_DIALOG_CANCELLATION)
        SendNotify(TDN_BUTTON_CLICKED, IDCANCEL);
}

BOOL CXTPTaskDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // BN_CLICKED is 0, the same high word a menu command has, so the control handle in lParam is
    // what marks a real button.
    if (HIWORD(wParam) == BN_CLICKED && lParam) {
        if (id == static_cast<int>(kExpandoId) && m_impl->expando) {
            ClickExpando();
            return TRUE;
        }
        if (id == static_cast<int>(kVerificationId) && m_impl->verification) {
            // An automatic check box has already toggled itself by now, so its state is read back,
            // not flipped.
            m_impl->verificationChecked = m_impl->verification->GetCheck() == BST_CHECKED;
            SendNotify(TDN_VERIFICATION_CLICKED, m_impl->verificationChecked ? 1 : 0);
            return TRUE;
        }
        for (const Impl::Button& r : m_impl->radios)
            if (r.id == id) {
                m_impl->selectedRadio = id;
                SendNotify(TDN_RADIO_BUTTON_CLICKED, static_cast<WPARAM>(id));
                return TRUE;
            }
        // Catches OK and Cancel before the base class can send them to OnOK and OnCancel.
        // Otherwise a click on OK would count as a click on whichever button is the default.
        if (m_impl->Find(id)) {
            ClickButton(id);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CXTPTaskDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        // The timer stops before the handler runs, so no OnTimer call follows OnDialogDestroyed.
        m_impl->callbackTimer.stop();
        SendNotify(TDN_DESTROYED);
        break;
    case WM_CLOSE:
        OnCancel();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, because WM_PAINT fills the whole client area itself;
        // erasing it first would flicker.
        return 1;
    case WM_PAINT: {
        // CPaintDC also marks the window as painted; without that Windows would keep sending
        // WM_PAINT.
        CPaintDC dc(this);
        const TaskDialogLayout& l = m_impl->layout;
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(0, 0, client.Width(), l.buttonBand.top, ::GetSysColor(COLOR_WINDOW));
        dc.FillSolidRect(0, l.buttonBand.top, client.Width(), client.Height() - l.buttonBand.top, ::GetSysColor(COLOR_BTNFACE));
        dc.FillSolidRect(0, l.buttonBand.top, client.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
        // The lower line is drawn when something stands beneath the band: a footer, or expanded
        // text in the footer area. Expanded text in the main column starts above the band and does
        // not count.
        if (!l.footer.IsRectEmpty() || (!l.expandedInformation.IsRectEmpty() && l.expandedInformation.top > l.buttonBand.top))
            dc.FillSolidRect(0, l.buttonBand.bottom, client.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
        DrawIcon(&dc, l.icon, m_impl->mainIcon);
        dc.SetBkMode(TRANSPARENT);
        CFont* old = dc.SelectObject(&m_fontLarge);
        dc.SetTextColor(kInstructionColour);
        CRect r = l.mainInstruction;
        // Wraps with the same flags, font and width that Measure used, so the lines fit the
        // computed height. Changing one side means changing the other.
        dc.DrawText(m_impl->mainInstruction, &r, DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(&m_font);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        r = l.content;
        dc.DrawText(m_impl->content, &r, DT_WORDBREAK | DT_NOPREFIX);
        if (!l.footer.IsRectEmpty()) {
            if (m_impl->footerIcon.Present())
                DrawIcon(&dc, CRect(kMargin, l.footer.top, kMargin + 16, l.footer.top + 16), m_impl->footerIcon);
            r = l.footer;
            dc.DrawText(m_impl->footer, &r, DT_WORDBREAK | DT_NOPREFIX);
        }
        if (!l.expandedInformation.IsRectEmpty()) {
            r = l.expandedInformation;
            dc.DrawText(m_impl->expandedInformation, &r, DT_WORDBREAK | DT_NOPREFIX);
        }
        // The original font goes back before the device context is released.
        dc.SelectObject(old);
        return 0;
    }
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

const TaskDialogLayout& CXTPTaskDialog::Layout() const
{
    // The reference stays valid as long as the dialog object, but each RecalcLayout replaces what
    // it shows.
    return m_impl->layout;
}
