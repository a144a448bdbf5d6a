/*
 * Runs a small layered notice window through closed, expanding, shown and collapsing, driven by a
 * repeating timer and by mouse messages. Show creates the window and starts the timer; Step then
 * works out the current frame, sizes or fades the window, and moves to the next state when its
 * time is up. The end goes through a queued Finish, which destroys the window. Painting and hit
 * testing walk one shared item list in opposite directions. The owner is told synchronously and
 * may delete the pop-up meanwhile, so code that goes on after a state notice first checks a weak
 * liveness flag.
 */
#include "platform/toolkit/popup/CXTPPopupControl.h"

#include "platform/mfc/ProbeItems.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Time between frames: the default 256 ms animation gets about 17 of them.
constexpr int kStepMs = 15;
// DT_VCENTER has an effect only together with DT_SINGLELINE, so an item switched to word-break is
// drawn from the top of its rectangle.
constexpr UINT kDefaultFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER;

/** The message font of the system, at normal or bold weight. */
void MakeFont(CFont& font, bool bold)
{
    NONCLIENTMETRICSW metrics{};
    // The system call reads cbSize to tell which structure it was given, so it is set first.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW lf = metrics.lfMessageFont;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.CreateFontIndirect(&lf);
}

} // namespace

// ---- items

CXTPPopupItem::CXTPPopupItem(const RECT* rect, const WCHAR* caption, COLORREF background, COLORREF border)
    : m_caption(caption ? caption : u""), m_rect(rect ? CRect(*rect) : CRect(0, 0, 0, 0)), m_background(background),
      m_border(border), m_format(kDefaultFormat)
{
}

CXTPPopupItem::~CXTPPopupItem()
{
    // The strip is the item's own copy made by SetIcons, never the caller's handle.
    if (m_icons)
        ::DeleteObject(m_icons);
}

BOOL CXTPPopupItem::SetIcons(HBITMAP bitmap, COLORREF transparent, int states)
{
    // The new picture is read before the old strip is deleted, so an unreadable bitmap returns
    // FALSE and leaves the item as it was.
    const QImage image = wq::mfc::BitmapImage(bitmap);
    if (image.isNull())
        return FALSE;
    if (m_icons)
        ::DeleteObject(m_icons);
    m_icons = wq::mfc::BitmapFromImage(image);
    m_transparent = transparent;
    m_iconStates = states;
    return m_icons != nullptr;
}

BOOL CXTPPopupItem::SetIcons(UINT bitmapId, COLORREF transparent, int states)
{
    const WCHAR* name = MAKEINTRESOURCEW(bitmapId);
    HBITMAP bitmap = ::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    if (!bitmap)
        return FALSE;
    // The other overload copies the picture, so the loaded bitmap can be deleted whatever the
    // result.
    const BOOL ok = SetIcons(bitmap, transparent, states);
    ::DeleteObject(bitmap);
    return ok;
}

namespace {

/** The size the caption takes in the pop-up's font, wrapped at `width` when it word-breaks. */
CSize MeasureCaption(const CXTPPopupItem& item, HFONT font, int width)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font);
    CRect r(0, 0, std::max(1, width), 0);
    // Vertical alignment is dropped because only the size is wanted here; DT_CALCRECT makes
    // DrawText grow the rectangle instead of painting.
    const UINT format = (item.GetTextAlignment() & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT;
    dc.DrawText(item.GetCaption(), &r, format);
    ::SelectObject(dc.m_hDC, old);
    return CSize(r.Width(), r.Height());
}

} // namespace

// ---- control

struct CXTPPopupControl::Impl {
    // In painting order: later items cover earlier ones.
    std::vector<std::unique_ptr<CXTPPopupItem>> items;
    XTPPopupAnimation animation = xtpPopupAnimationNone;
    UINT showDelayMs = 5000;
    UINT animateDelayMs = 256;
    BYTE alpha = 255;
    CSize size{300, 100};
    // Empty until set or dragged; meanwhile the corner is read from the work area on each use.
    std::optional<CPoint> position;
    bool allowMove = false;
    COLORREF background = RGB(255, 255, 255);
    CFont font;
    CFont boldFont;
    // Borrowed: it is not deleted here, so the caller keeps it alive as long as the pop-up may
    // measure or draw with it.
    HFONT userFont = nullptr;
    XTPPopupState state = xtpPopupStateClosed;
    // Kept as a handle rather than a CWnd pointer, so that Notify can test whether the window
    // still exists.
    HWND owner = nullptr;
    QTimer timer;
    QElapsedTimer phase;     //< since the current state began
    double shown = 0.0;      //< how far expanded, 0..1
    bool hover = false;
    CXTPPopupItem* hot = nullptr;
    CXTPPopupItem* pressed = nullptr;
    bool dragging = false;
    // In screen coordinates, because client coordinates shift as the window itself moves.
    CPoint dragFrom;
    bool finishQueued = false;
    bool closeRequested = false; //< Close() was called: hovering does not bring it back
    // Calls that may outlast the pop-up hold a weak pointer to this; it expires when Impl is
    // destroyed.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // The caller's font serves normal items only; bold ones keep the bold system message font even
    // when SetFont was called.
    HFONT FontFor(const CXTPPopupItem& item) const
    {
        if (userFont && !item.IsBold())
            return userFont;
        return item.IsBold() ? static_cast<HFONT>(boldFont.m_hObject) : static_cast<HFONT>(font.m_hObject);
    }
};

CXTPPopupControl::CXTPPopupControl() : m_impl(std::make_unique<Impl>())
{
    MakeFont(m_impl->font, false);
    MakeFont(m_impl->boldFont, true);
    m_impl->timer.setInterval(kStepMs);
    // The timer belongs to Impl, so the connection ends with it and the captured pointer is not
    // used after the pop-up is gone.
    QObject::connect(&m_impl->timer, &QTimer::timeout, [this] { Step(); });
}

CXTPPopupControl::~CXTPPopupControl()
{
    *m_impl->alive = false;
    m_impl->timer.stop();
    // Destroying the window sends messages to WindowProc, which reads m_impl, so it has to happen
    // here, before the members go.
    if (m_hWnd)
        DestroyWindow();
}

// Takes ownership: the item must come from new and be added to one pop-up, once. The back pointer
// lets the item measure itself in this pop-up's font.
CXTPPopupItem* CXTPPopupControl::AddItem(CXTPPopupItem* item)
{
    if (!item)
        return nullptr;
    item->m_control = this;
    m_impl->items.emplace_back(item);
    return item;
}

void CXTPPopupControl::RemoveItem(CXTPPopupItem* item)
{
    // The hover and press pointers are cleared first because the erase below deletes the item; the
    // caller's pointer is invalid afterwards too.
    if (m_impl->hot == item)
        m_impl->hot = nullptr;
    if (m_impl->pressed == item)
        m_impl->pressed = nullptr;
    std::erase_if(m_impl->items, [item](const auto& i) { return i.get() == item; });
}

void CXTPPopupControl::RemoveAllItems()
{
    m_impl->hot = nullptr;
    m_impl->pressed = nullptr;
    m_impl->items.clear();
}

int CXTPPopupControl::GetItemCount() const { return static_cast<int>(m_impl->items.size()); }

CXTPPopupItem* CXTPPopupControl::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_impl->items[static_cast<size_t>(index)].get();
}

void CXTPPopupControl::SetPopupAnimation(XTPPopupAnimation animation) { m_impl->animation = animation; }
XTPPopupAnimation CXTPPopupControl::GetPopupAnimation() const { return m_impl->animation; }
void CXTPPopupControl::SetShowDelay(UINT delayMs) { m_impl->showDelayMs = delayMs; }
UINT CXTPPopupControl::GetShowDelay() const { return m_impl->showDelayMs; }
void CXTPPopupControl::SetAnimateDelay(UINT delayMs) { m_impl->animateDelayMs = delayMs; }
UINT CXTPPopupControl::GetAnimateDelay() const { return m_impl->animateDelayMs; }
void CXTPPopupControl::SetTransparency(BYTE alpha) { m_impl->alpha = alpha; }
BYTE CXTPPopupControl::GetTransparency() const { return m_impl->alpha; }
// At least one pixel each way. An open pop-up takes the new size with its next frame.
void CXTPPopupControl::SetPopupSize(CSize size) { m_impl->size = CSize(std::max(1, static_cast<int>(size.cx)), std::max(1, static_cast<int>(size.cy))); }
CSize CXTPPopupControl::GetPopupSize() const { return m_impl->size; }
void CXTPPopupControl::AllowMove(BOOL allow) { m_impl->allowMove = allow != FALSE; }
void CXTPPopupControl::SetTheme(int) { RedrawControl(); }
void CXTPPopupControl::SetBackgroundColor(COLORREF colour) { m_impl->background = colour; }
void CXTPPopupControl::SetFont(HFONT font) { m_impl->userFont = font; }
XTPPopupState CXTPPopupControl::GetPopupState() const { return m_impl->state; }

void CXTPPopupControl::SetPopupPos(CPoint position)
{
    m_impl->position = position;
}

CPoint CXTPPopupControl::GetPopupPos() const
{
    if (m_impl->position)
        return *m_impl->position;
    const CRect work = XTPMultiMonitor()->GetWorkArea();
    return CPoint(work.right, work.bottom);
}

// Needs the item to have been added, since the font comes from the pop-up; otherwise the rectangle
// stays unchanged. The huge width keeps a word-breaking caption from wrapping, so the result is
// its unwrapped width.
void CXTPPopupItem::CalculateWidth()
{
    if (!m_control)
        return;
    const CSize size = MeasureCaption(*this, m_control->m_impl->FontFor(*this), 0x7FFF);
    m_rect.right = m_rect.left + size.cx;
}

// Wraps at the present width, so the width must be set or calculated before the height.
void CXTPPopupItem::CalculateHeight()
{
    if (!m_control)
        return;
    const CSize size = MeasureCaption(*this, m_control->m_impl->FontFor(*this), m_rect.Width());
    m_rect.bottom = m_rect.top + size.cy;
}

BOOL CXTPPopupControl::Show(CWnd* owner)
{
    Impl& d = *m_impl;
    if (m_hWnd || d.state != xtpPopupStateClosed)
        return FALSE;
    d.owner = owner ? owner->m_hWnd : nullptr;
    const CPoint pos = GetPopupPos();
    // The position is the bottom-right corner: 1920,1040 with a size of 300 by 100 gives a window
    // from 1620,940 to 1920,1040.
    const CRect rect(pos.x - d.size.cx, pos.y - d.size.cy, pos.x, pos.y);
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, u"XTPPopup", u"", WS_POPUP, rect, owner, 0))
        return FALSE;
    d.hover = false;
    d.hot = d.pressed = nullptr;
    d.dragging = false;
    d.finishQueued = false;
    d.closeRequested = false;
    // Without an animation or with a zero delay the pop-up starts fully open and skips the
    // expanding state.
    d.shown = d.animation == xtpPopupAnimationNone || d.animateDelayMs == 0 ? 1.0 : 0.0;
    const std::weak_ptr<bool> alive = d.alive;
    SetState(d.shown >= 1.0 ? xtpPopupStateShow : xtpPopupStateExpanding);
    if (alive.expired() || !m_hWnd)
        return TRUE; // the owner closed or deleted it while told of the new state
    Step(); // the first frame before the window shows
    // A notice never takes the keys: the operator goes on typing where he was.
    ShowWindow(SW_SHOWNOACTIVATE);
    d.timer.start();
    return TRUE;
}

void CXTPPopupControl::Close()
{
    Impl& d = *m_impl;
    if (d.state == xtpPopupStateClosed || d.state == xtpPopupStateCollapsing)
        return;
    const std::weak_ptr<bool> alive = d.alive;
    // Set before the state changes, so that a pointer resting on the pop-up cannot make Step open
    // it again.
    d.closeRequested = true;
    SetState(xtpPopupStateCollapsing);
    if (auto flag = alive.lock(); flag && *flag)
        Step(); // without animation this queues the end at once
}

// The clock restarts before the notice goes out, and the notice comes last, because the owner's
// handler may delete the pop-up. Callers must check that it is still alive before touching a
// member.
void CXTPPopupControl::SetState(XTPPopupState state)
{
    if (m_impl->state == state)
        return;
    m_impl->state = state;
    m_impl->phase.start();
    Notify(XTP_PCN_STATECHANGED, reinterpret_cast<LPARAM>(this));
}

// Computes and applies one frame. The timer calls it, and Show and Close call it directly so that
// their effect does not wait for the next tick.
void CXTPPopupControl::Step()
{
    Impl& d = *m_impl;
    if (!m_hWnd)
        return;
    const std::weak_ptr<bool> alive = d.alive; // the owner may delete this pop-up while told of a state
    // Share of the animation time used up: 64 ms of 256 gives 0.25. It can pass 1, so the cases
    // below clamp it; a zero delay counts as finished and avoids the division.
    const double fraction = d.animateDelayMs == 0 ? 1.0 : double(d.phase.isValid() ? d.phase.elapsed() : 0) / d.animateDelayMs;
    switch (d.state) {
    case xtpPopupStateExpanding:
        d.shown = std::min(1.0, fraction); // fully open once this frame is applied
        break;
    case xtpPopupStateShow:
        // The pop-up stays open past its delay while the pointer is over it or it is being
        // dragged.
        if (!d.hover && !d.dragging && d.phase.elapsed() >= static_cast<qint64>(d.showDelayMs))
            SetState(xtpPopupStateCollapsing);
        break;
    case xtpPopupStateCollapsing:
        if (d.hover && !d.dragging && !d.closeRequested) {
            // The pointer came back before the notice was gone: it opens again and stays.
            d.state = xtpPopupStateExpanding;
            d.phase.start();
            Notify(XTP_PCN_STATECHANGED, reinterpret_cast<LPARAM>(this));
            break;
        }
        d.shown = d.animation == xtpPopupAnimationNone ? 0.0 : std::max(0.0, 1.0 - fraction);
        break;
    case xtpPopupStateClosed: break;
    }
    // The notices above may have deleted the pop-up or its window, so nothing of d is read before
    // this check.
    if (alive.expired() || !m_hWnd)
        return;
    // Apply the frame: slides grow from the bottom edge, fades change the opacity.
    const CPoint pos = GetPopupPos();
    const bool sliding = d.animation == xtpPopupAnimationSlide || d.animation == xtpPopupAnimationUnfold;
    // With a size of 300 by 100 and a quarter shown, a slide is 300 by 25 and an unfold 75 by 25,
    // both ending at the same bottom-right corner. One pixel is the least, so the window is never
    // empty.
    const int height = sliding ? std::max(1, static_cast<int>(d.size.cy * d.shown)) : d.size.cy;
    const int width = d.animation == xtpPopupAnimationUnfold ? std::max(1, static_cast<int>(d.size.cx * d.shown)) : d.size.cx;
    // During a drag the mouse handler places the window; moving it here would pull it back.
    if (!d.dragging)
        MoveWindow(pos.x - width, pos.y - height, width, height, TRUE);
    // A fade scales the chosen opacity: 200 at half way gives 100.
    const BYTE alpha = d.animation == xtpPopupAnimationFade ? static_cast<BYTE>(d.alpha * d.shown) : d.alpha;
    SetLayeredWindowAttributes(0, alpha, LWA_ALPHA);
    // The show state is entered only after the full-size frame has been applied, and its delay
    // counts from here.
    if (d.state == xtpPopupStateExpanding && d.shown >= 1.0) {
        SetState(xtpPopupStateShow);
        if (alive.expired())
            return;
    }
    if (d.shown <= 0.0 && d.state == xtpPopupStateCollapsing && !d.finishQueued) {
        // The end is queued: the owner deletes closed pop-ups, never from inside their own calls.
        d.finishQueued = true;
        d.timer.stop();
        // The pop-up may be deleted before the event loop runs this, so the flag is checked before
        // Finish is called.
        QTimer::singleShot(0, QCoreApplication::instance(), [this, alive] {
            if (auto flag = alive.lock(); flag && *flag)
                Finish();
        });
    }
}

void CXTPPopupControl::Finish()
{
    Impl& d = *m_impl;
    d.timer.stop();
    d.finishQueued = false;
    if (m_hWnd)
        DestroyWindow();
    // Set after the window is gone and before the notice, so the owner can call Show again from
    // its handler.
    d.state = xtpPopupStateClosed;
    // Last: the owner may delete this pop-up while it is told.
    Notify(XTP_PCN_STATECHANGED, reinterpret_cast<LPARAM>(this));
}

// SendMessage returns only after the owner's handler has run. `what` is the pop-up for state and
// position changes and the item for a click.
void CXTPPopupControl::Notify(WPARAM code, LPARAM what)
{
    if (m_impl->owner && ::IsWindow(m_impl->owner))
        ::SendMessage(m_impl->owner, XTPWM_POPUPCONTROL_NOTIFY, code, what);
}

void CXTPPopupControl::RedrawControl()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

// Items without a button role, icons, identifier or link are passed over. An item starts as a
// hyperlink, so a plain caption answers too until SetHyperLink(FALSE).
CXTPPopupItem* CXTPPopupControl::ItemAt(CPoint point) const
{
    // The last item added lies on top.
    for (auto it = m_impl->items.rbegin(); it != m_impl->items.rend(); ++it)
        if ((*it)->GetRect().PtInRect(point) && ((*it)->IsButton() || (*it)->m_icons || (*it)->GetID() != 0 || (*it)->IsHyperLink()))
            return it->get();
    return nullptr;
}

void CXTPPopupControl::OnClick(CXTPPopupItem* item)
{
    if (item->GetID() == XTP_ID_POPUP_CLOSE) {
        Close();
        return;
    }
    Notify(XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(item));
}

void CXTPPopupControl::DrawPopup(CDC* dc, const CRect& client)
{
    Impl& d = *m_impl;
    // Everything is laid out at full size whatever the window's present size, so a growing window
    // uncovers the picture from its top-left corner.
    const CRect full(0, 0, d.size.cx, d.size.cy);
    dc->FillSolidRect(&full, d.background);
    for (const auto& item : d.items) {
        CRect r = item->GetRect();
        if (item->GetBackgroundColor() != XTP_POPUP_NO_COLOR)
            dc->FillSolidRect(&r, item->GetBackgroundColor());
        if (item->GetBorderColor() != XTP_POPUP_NO_COLOR) {
            CBrush border;
            border.CreateSolidBrush(item->GetBorderColor());
            dc->FrameRect(&r, &border);
        }
        if (item->m_icons) {
            // Pictures left to right: normal, selected, pressed (those the strip holds).
            int state = xtpPopupItemIconNormal;
            // The pressed picture shows only while the pointer is still over the pressed item,
            // which is also where a release counts as a click.
            if (d.pressed == item.get() && d.hot == item.get())
                state = xtpPopupItemIconPressed;
            else if (d.hot == item.get())
                state = xtpPopupItemIconSelected;
            if (!(item->m_iconStates & state))
                state = xtpPopupItemIconNormal;
            int index = 0;
            // Counts the pictures held before the wanted one. With normal and pressed only (states
            // 5), pressed has index 1; in a strip 32 wide each picture is 16 wide and this one
            // starts at 16.
            for (int bit = xtpPopupItemIconNormal; bit < state; bit <<= 1)
                index += (item->m_iconStates & bit) ? 1 : 0;
            BITMAP bm{};
            ::GetObjectW(item->m_icons, sizeof(bm), &bm);
            int count = 0;
            for (int bit = 1; bit <= xtpPopupItemIconPressed; bit <<= 1)
                count += (item->m_iconStates & bit) ? 1 : 0;
            const int w = bm.bmWidth / std::max(1, count);
            CDC source;
            source.CreateCompatibleDC(dc);
            HGDIOBJ old = ::SelectObject(source.m_hDC, item->m_icons);
            // Source and target have the same size, so a picture larger than the item is cropped,
            // not scaled.
            dc->TransparentBlt(r.left, r.top, std::min(w, r.Width()), std::min(static_cast<int>(bm.bmHeight), r.Height()),
                &source, index * w, 0, std::min(w, r.Width()), std::min(static_cast<int>(bm.bmHeight), r.Height()), item->m_transparent);
            ::SelectObject(source.m_hDC, old);
        }
        if (!item->GetCaption().IsEmpty()) {
            // Declared outside the branch so that the underlined font lives until the old font is
            // selected back.
            CFont underline;
            HFONT font = d.FontFor(*item);
            if (item->IsHyperLink() && d.hot == item.get()) {
                LOGFONTW lf{};
                ::GetObjectW(font, sizeof(lf), &lf);
                lf.lfUnderline = 1;
                underline.CreateFontIndirect(&lf);
                font = static_cast<HFONT>(underline.m_hObject);
            }
            HGDIOBJ old = ::SelectObject(dc->m_hDC, font);
            dc->SetBkMode(TRANSPARENT);
            COLORREF colour = item->GetTextColor();
            // Without a colour of its own a link is blue and other text black.
            if (colour == XTP_POPUP_NO_COLOR)
                colour = item->IsHyperLink() ? RGB(0, 0, 255) : RGB(0, 0, 0);
            dc->SetTextColor(colour);
            dc->DrawText(item->GetCaption(), &r, item->GetTextAlignment() | DT_NOPREFIX);
            ::SelectObject(dc->m_hDC, old);
        }
    }
    // Drawn last so that no item covers the frame.
    CBrush frame;
    frame.CreateSolidBrush(RGB(0x80, 0x80, 0x80));
    dc->FrameRect(&full, &frame);
    (void)client;
}

LRESULT CXTPPopupControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Impl& d = *m_impl;
    // The casts to short keep the sign: under capture the pointer can be left of or above the
    // window, and 0xFFFB must read as -5.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        DrawPopup(&dc, client);
        return 0;
    }
    case WM_ERASEBKGND:
        // DrawPopup fills the whole area, so erasing first would only add flicker.
        return 1;
    case WM_MOUSEMOVE: {
        d.hover = true;
        if (d.dragging) {
            CPoint screen = point;
            ClientToScreen(&screen);
            CRect r;
            GetWindowRect(&r);
            const int dx = screen.x - d.dragFrom.x;
            const int dy = screen.y - d.dragFrom.y;
            d.dragFrom = screen;
            MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height(), TRUE);
            // The new corner is stored so that the next frame after the drag keeps the window
            // where it was dropped.
            d.position = CPoint(r.right + dx, r.bottom + dy);
            return 0;
        }
        CXTPPopupItem* hot = ItemAt(point);
        if (hot != d.hot) {
            d.hot = hot;
            RedrawControl();
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        d.hover = false;
        if (d.hot) {
            d.hot = nullptr;
            RedrawControl();
        }
        if (d.state == xtpPopupStateShow)
            d.phase.start(); // the show delay starts again once the pointer has left
        return 0;
    case WM_LBUTTONDOWN:
        d.pressed = ItemAt(point);
        // A drag starts only where no responding item lies. The capture keeps the moves and the
        // release coming when the pointer leaves the window.
        if (!d.pressed && d.allowMove) {
            d.dragging = true;
            d.dragFrom = point;
            ClientToScreen(&d.dragFrom);
            SetCapture();
        }
        RedrawControl();
        return 0;
    case WM_LBUTTONUP: {
        if (d.dragging) {
            d.dragging = false;
            ::ReleaseCapture();
            Notify(XTP_PCN_POSCHANGED, reinterpret_cast<LPARAM>(this));
            return 0;
        }
        CXTPPopupItem* pressed = d.pressed;
        // Cleared before OnClick, which may call out to the owner. A release outside the pressed
        // item cancels the click.
        d.pressed = nullptr;
        RedrawControl();
        if (pressed && ItemAt(point) == pressed)
            OnClick(pressed); // may close the pop-up; the owner deletes it only later
        return 0;
    }
    default:
        // The window probe of the end-to-end tests sees the items that carry a text.
        if (message == wq::mfc::ProbeItemsMessage() && wParam != 0) {
            // The sender passes its sink as a pointer in wParam. Indices are those of GetItem, so
            // skipped items leave gaps, and rectangles are in screen coordinates.
            auto& sink = *reinterpret_cast<wq::mfc::ProbeItemSink*>(wParam);
            for (size_t i = 0; i < d.items.size(); ++i) {
                if (d.items[i]->GetCaption().IsEmpty())
                    continue;
                CRect place = d.items[i]->GetRect();
                ClientToScreen(&place);
                sink.Add(static_cast<int>(i), false, place, d.items[i]->GetCaption().str());
            }
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
