#include "Nimbra/controls/CHyperLink.h"

#include "platform/mfc/Cursor.h"
#include "platform/mfc/Shell.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <mutex>

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

std::mutex& HooksLock()
{
    static std::mutex lock;
    return lock;
}

CHyperLink::Hooks& CurrentHooks()
{
    static CHyperLink::Hooks hooks{
        [](const CString& url) {
            // the address goes to the desktop's handler as one value
            return reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, u"open", url, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
        },
        [](HWND owner, const CString& message) { ::MessageBoxW(owner, message, nullptr, MB_OK | MB_ICONEXCLAMATION); },
    };
    return hooks;
}

// Only web addresses leave the program, and only through the desktop's URL handler.
bool IsWebAddress(const CString& url)
{
    CString lower = url;
    lower.Trim();
    lower.MakeLower();
    return lower.Left(7) == u"http://" || lower.Left(8) == u"https://";
}

// The window layer does not hand a static's colour request back to the control, so these
// controls paint their text themselves with the colours their request gives.
template <class Colours>
void PaintStaticText(CStatic& wnd, Colours colours)
{
    CPaintDC dc(&wnd);
    CRect client;
    wnd.GetClientRect(&client);
    CFont* font = wnd.GetFont();
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font && font->GetSafeHandle() ? font->GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT));
    const HBRUSH brush = colours(&dc);
    if (brush && brush != ::GetStockObject(NULL_BRUSH))
        ::FillRect(dc.m_hDC, &client, brush);
    CString text;
    wnd.GetWindowText(text);
    const DWORD style = wnd.GetStyle();
    const DWORD type = style & SS_TYPEMASK;
    UINT format = DT_WORDBREAK;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    ::DrawTextW(dc.m_hDC, text, text.GetLength(), &client, format);
    ::SelectObject(dc.m_hDC, old);
}

} // namespace

CHyperLink::CHyperLink() : m_linkColour(RGB(0, 0, 238)), m_visitedColour(RGB(85, 26, 139)), m_hoverColour(RGB(255, 0, 0)) {}

CHyperLink::~CHyperLink() = default;

void CHyperLink::SetHooks(Hooks hooks)
{
    std::lock_guard<std::mutex> guard(HooksLock());
    CurrentHooks() = std::move(hooks);
}

void CHyperLink::SetURL(CString url)
{
    m_url = std::move(url);
    if (GetSafeHwnd()) {
        PositionWindow();
        ShowAddressTip();
        Invalidate();
    }
}

void CHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover)
{
    m_linkColour = link;
    m_visitedColour = visited;
    m_hoverColour = hover == kNoColour ? ::GetSysColor(COLOR_HIGHLIGHT) : hover;
    if (GetSafeHwnd())
        Invalidate();
}

void CHyperLink::SetVisited(BOOL visited)
{
    m_visited = visited;
    if (GetSafeHwnd())
        Invalidate();
}

bool CHyperLink::IsUnderlinedNow() const { return m_underlinedNow; }

void CHyperLink::SelectLinkFont(bool underlined)
{
    CFont& font = underlined ? m_underlineFont : m_stdFont;
    if (font.GetSafeHandle())
        SetFont(&font, FALSE);
    m_underlinedNow = underlined;
}

void CHyperLink::SetUnderline(int mode)
{
    if (m_underline == mode)
        return;
    m_underline = mode;
    if (GetSafeHwnd()) {
        SelectLinkFont(mode == 1);
        Invalidate();
    }
}

void CHyperLink::SetAutoSize(BOOL autoSize)
{
    m_autoSize = autoSize;
    if (GetSafeHwnd())
        PositionWindow();
}

void CHyperLink::PreSubclassWindow()
{
    ModifyStyle(0, SS_NOTIFY); // the layer's static takes clicks from now on

    CString text;
    GetWindowText(text);
    if (m_url.IsEmpty())
        m_url = text;
    if (text.IsEmpty())
        SetWindowText(m_url);

    LOGFONTW lf{};
    CFont* font = GetFont();
    HGDIOBJ source = font ? font->GetSafeHandle() : nullptr;
    if (!source)
        source = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!source)
        source = ::GetStockObject(ANSI_VAR_FONT);
    ::GetObjectW(source, sizeof(lf), &lf);
    m_stdFont.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_underlineFont.CreateFontIndirect(&lf);

    PositionWindow();
    if (m_underline != -1) {
        SelectLinkFont(false);
        Invalidate();
    } else {
        SelectLinkFont(false);
    }
    m_underline = -1;
    ShowAddressTip();
    CStatic::PreSubclassWindow();
}

void CHyperLink::ShowAddressTip()
{
    if (!m_tip.GetSafeHwnd()) {
        m_tip.Create(this);
        m_tip.AddTool(this, m_url);
    } else {
        m_tip.UpdateTipText(m_url, this);
    }
}

void CHyperLink::PositionWindow()
{
    if (!GetSafeHwnd() || !m_autoSize)
        return;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&window);

    CString text;
    GetWindowText(text);
    CDC* dc = GetDC();
    CSize extent(0, 0);
    if (dc) {
        CGdiObject* old = dc->SelectObject(&m_underlineFont);
        extent = dc->GetTextExtent(text);
        dc->SelectObject(old);
        ReleaseDC(dc);
    }
    extent.cx += window.Width() - client.Width();
    extent.cy += window.Height() - client.Height();

    const DWORD style = GetStyle();
    if (style & SS_CENTERIMAGE) {
        const int dy = (window.Height() - extent.cy) / 2;
        window.top += dy;
        window.bottom = window.top + extent.cy;
    } else {
        window.bottom = window.top + extent.cy;
    }
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_CENTER) {
        const int dx = (window.Width() - extent.cx) / 2;
        window.left += dx;
        window.right = window.left + extent.cx;
    } else if (type == SS_RIGHT) {
        window.left = window.right - extent.cx;
    } else {
        window.right = window.left + extent.cx;
    }
    SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER);
}

HBRUSH CHyperLink::CtlColor(CDC* dc, UINT)
{
    dc->SetTextColor(m_overControl ? m_hoverColour : (m_visited ? m_visitedColour : m_linkColour));
    dc->SetBkMode(TRANSPARENT);
    return ::GetStockObject(NULL_BRUSH);
}

void CHyperLink::OnPaint() { PaintStaticText(*this, [this](CDC* dc) { return CtlColor(dc, CTLCOLOR_STATIC); }); }

BOOL CHyperLink::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_CTLCOLORSTATIC) {
        const HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CTLCOLOR_STATIC);
        if (result)
            *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        m_overControl = FALSE;
        OpenLink();
        return FALSE; // the parent still hears of the click
    }
    return CStatic::OnChildNotify(message, wParam, lParam, result);
}

BOOL CHyperLink::OpenLink()
{
    Hooks hooks;
    {
        std::lock_guard<std::mutex> guard(HooksLock());
        hooks = CurrentHooks();
    }
    int code = 0;
    if (!IsWebAddress(m_url)) {
        WQ_LOG(log4cpp::Category::getInstance("wq.vms.lumoplayer.viewer"), 400, 0x020100A0, "[CHyperLink::OpenLink], refused to open a link that is not a web address");
        code = 5;
    } else if (hooks.open && hooks.open(m_url)) {
        m_visited = TRUE;
        Invalidate();
        return TRUE;
    } else {
        code = 31;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    if (hooks.report)
        hooks.report(GetSafeHwnd(), CString(u"Unable to open hyperlink:\n\n") + ErrorText(code));
    return FALSE;
}

CString CHyperLink::ErrorText(int code)
{
    switch (code) {
    case 0: return u"The operating system is out\nof memory or resources.";
    case 2: return u"The specified file was not found.";
    case 3: return u"The specified path was not found.";
    case 5: return u"The operating system denied\naccess to the specified file.";
    case 8: return u"There was not enough memory to complete the operation.";
    case 11: return u"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return u"A sharing violation occurred. ";
    case 27: return u"The filename association is\nincomplete or invalid.";
    case 28: return u"The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return u"The DDE transaction failed.";
    case 30: return u"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return u"There is no application associated\nwith the given filename extension.";
    case 32: return u"The specified dynamic-link library was not found.";
    default: {
        CString text;
        text.Format(u"Unknown Error (%d) occurred.", code);
        return text;
    }
    }
}

void CHyperLink::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_overControl) {
        m_overControl = TRUE;
        if (m_underline == -1)
            SelectLinkFont(true);
        Invalidate();
        SetTimer(m_timerId, 100);
    }
    CStatic::OnMouseMove(flags, point);
}

void CHyperLink::OnTimer(UINT_PTR id)
{
    if (id != m_timerId) {
        CStatic::OnTimer(id);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        m_overControl = FALSE;
        KillTimer(m_timerId);
        if (m_underline != 1)
            SelectLinkFont(false);
        client.bottom += 10;
        InvalidateRect(&client);
    }
}

BOOL CHyperLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_linkCursor) {
        ::SetCursor(m_linkCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(wnd, hitTest, message);
}

BOOL CHyperLink::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL CHyperLink::DestroyWindow()
{
    if (GetSafeHwnd())
        KillTimer(m_timerId);
    return CStatic::DestroyWindow();
}

// ---- CStaticTrans ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStaticTrans, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStaticTrans::~CStaticTrans() = default;

void CStaticTrans::SetTextColor(COLORREF colour)
{
    m_textColor = colour;
    RepaintParentUnder();
}

void CStaticTrans::SetBackColor(COLORREF colour)
{
    m_backColor = colour;
    RepaintParentUnder();
}

void CStaticTrans::SetWindowTextW(const WCHAR* text)
{
    SetWindowText(text);
    Invalidate(TRUE);
    UpdateWindow();
    // the parent's picture under a shorter text must come back
    RepaintParentUnder();
}

void CStaticTrans::RepaintParentUnder()
{
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent)
        return;
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    rect.DeflateRect(2, 2);
    parent->InvalidateRect(&rect, FALSE);
}

BOOL CStaticTrans::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_CTLCOLORSTATIC)
        return CStatic::OnChildNotify(message, wParam, lParam, result);
    const HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CTLCOLOR_STATIC);
    if (result)
        *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

void CStaticTrans::OnPaint() { PaintStaticText(*this, [this](CDC* dc) { return CtlColor(dc, CTLCOLOR_STATIC); }); }

HBRUSH CStaticTrans::CtlColor(CDC* dc, UINT)
{
    if (m_brush.GetSafeHandle())
        m_brush.DeleteObject();
    HGDIOBJ brush = nullptr;
    if (m_backColor == kNoColour) {
        brush = ::GetStockObject(NULL_BRUSH);
        dc->SetBkMode(TRANSPARENT);
    } else {
        m_brush.CreateSolidBrush(m_backColor);
        dc->SetBkColor(m_backColor);
        brush = m_brush.GetSafeHandle();
    }
    dc->SetTextColor(m_textColor);
    return brush;
}
