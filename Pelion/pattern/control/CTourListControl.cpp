/*
 * Shows the attached pattern window's tour list as one row of layout pictures and turns mouse,
 * timer and command messages into calls on the strip model. The model holds scroll offset, hover
 * and drag state; the patterns are read from the pattern window at each paint, so no copy can go
 * stale. The model acts on the list through the owner methods at the end, which answer for a
 * detached strip too. A mouse handler notes the drag state, lets the model act, then has
 * FollowDrag bring picture and capture into line. Scrolling starts in the model, and Animate and
 * OnTimer then step it until it rests.
 */
#include "Pelion/pattern/control/CTourListControl.h"

#include "platform/mfc/ProbeItems.h"

#include "Nimbra/menu/BCMenu.h"
#include "Pelion/pattern/control/LayoutPicture.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Menu.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

namespace wq {

namespace {

constexpr COLORREF kBackground = RGB(10, 28, 57);
constexpr int kButtonWidth = StripButtons::kWidth;
// The name is written over the lowest 15 pixels of the picture, not below it.
constexpr int kNameHeight = 15;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern_ctrl");
}

} // namespace

BEGIN_MESSAGE_MAP(CTourListControl, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTourListControl::CTourListControl() = default;

CTourListControl::~CTourListControl()
{
    // Destroying the window here, while this class is still whole, lets OnDestroy run and end a
    // drag picture; in the base destructor its handlers would be out of reach.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTourListControl::CreateStrip(const RECT& rect, CWnd* parent)
{
    // Without WS_VISIBLE the strip starts hidden, so the caller has to show it.
    return CreateEx(0, nullptr, u"", WS_CHILD, rect, parent, 0);
}

int CTourListControl::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_buttons.Create(this, {kRollUp, kRollDown, kShowAll},
                     {u"@#roll up@@1-205-090219", u"@#roll down@@1-205-090219", u"@#show all@@1-205-090219"},
                     u"/tourlist/tour_line.bmp");
    const CString folder = layout_picture::ImagesFolder();
    m_background.Load(folder + u"/tourlist/background.bmp");
    m_separator.Load(folder + u"/tourlist/tourlist_bar_line.bmp");
    // A column count set before the window existed went only into the model, so the buttons get
    // their place from it now.
    PlaceButtons();
    UpdateButtons();
    return 0;
}

void CTourListControl::OnDestroy()
{
    // The window handle is still valid at this point, which EndDragPicture needs to give back the
    // capture.
    EndDragPicture();
    CWnd::OnDestroy();
}

void CTourListControl::SetPatternWnd(CPatternWnd* window)
{
    EndDragPicture(); // the model forgets its drag too
    m_pattern = window;
    // The owner methods read m_pattern, so it is set before the model gets its owner.
    m_model.SetOwner(window ? this : nullptr);
    // Pictures and places are read only on attaching. After detaching the old ones stay, but
    // painting stops before it would use them.
    if (m_pattern)
        LoadLayoutImages();
    ScrollToCurrent();
}

void CTourListControl::LoadLayoutImages()
{
    const std::vector<std::u16string>& names = *m_pattern->SharedLayoutNames();
    m_layoutPlaces.clear();
    // The place is the index in the name list. If a name occurs twice the later place wins, and
    // both still take up pictures, so the places after them hold.
    for (size_t p = 0; p < names.size(); ++p)
        m_layoutPlaces[names[p]] = int(p);
    // A layout without its pictures gets blanks, which keep the places of the layouts after it.
    // Each missing file is logged; the user is told once, however many are missing (a program
    // without its pictures folder would otherwise wait for one click per layout and list).
    std::vector<CString> missing;
    const auto load = [&](CImageList& list, const char16_t* folder, std::initializer_list<const char16_t*> endings) {
        layout_picture::CreateList(list, int(names.size()));
        for (const std::u16string& name : names)
            if (!layout_picture::AddPictures(list, folder, name, endings, &missing))
                layout_picture::AddBlanks(list, kBackground, int(endings.size()));
    };
    // The order of the endings is the picture order OnPaint counts on: offset 0 normal, 1 under
    // the mouse, 2 current.
    load(m_pictures, u"tourlist", {u"-n", u"-c", u"-o"});
    load(m_menuPictures, u"pattern", {u"-n"});
    for (const CString& path : missing)
        Log().error("[CTourListControl] LoadLayoutImages: cannot load %s", Utf16ToUtf8(path.str()).c_str());
    if (!missing.empty())
        _MessageBox::Show(this, u"Load image of pattern template failed", u"Error", 0x110);
}

void CTourListControl::SetColumnCount(unsigned count)
{
    // Zero is refused because OnPaint divides by the column count.
    if (int32_t(count) == m_model.Columns() || count == 0)
        return;
    m_model.SetColumnCount(int32_t(count));
    if (GetSafeHwnd()) {
        PlaceButtons();
        Invalidate(TRUE);
    }
}

void CTourListControl::PlaceButtons()
{
    m_buttons.Place(m_model.Columns() * TourListStripModel::kPitchX);
}

void CTourListControl::UpdateButtons()
{
    m_model.UpdateScrollButtons();
    m_buttons.Enable(m_model.UpEnabled(), m_model.DownEnabled());
}

void CTourListControl::ScrollToCurrent()
{
    m_model.ScrollToCurrent();
    Animate();
    UpdateButtons();
    Repaint();
}

void CTourListControl::Repaint()
{
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CTourListControl::Animate()
{
    if (!GetSafeHwnd() || !m_model.Scrolling())
        return;
    // Restarting the timer gives a new scroll a full tick before its first step, even if an
    // earlier scroll was still running.
    KillTimer(kScrollTimer);
    SetTimer(kScrollTimer, TourListStripModel::kTickMs);
}

void CTourListControl::OnTimer(UINT_PTR id)
{
    // Each timer runs once: it is stopped here and set again only while the model still has a step
    // to make.
    KillTimer(id);
    if (id != kScrollTimer)
        return;
    if (m_model.Tick())
        SetTimer(kScrollTimer, TourListStripModel::kTickMs);
    else
        UpdateButtons();
    Repaint();
}

void CTourListControl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // OnEraseBkgnd erases nothing, so the background drawn here has to cover the previous picture
    // and names.
    m_background.TileFirstColumn(&dc, 0, int(client.Width()) - kButtonWidth - 1, client.Height());
    const int32_t columns = m_model.Columns();
    m_buttons.DrawLines(dc, columns * TourListStripModel::kPitchX);
    if (!m_pattern || m_pattern->GetTourCount() == 0)
        return;
    const std::vector<PatternInfo>& patterns = m_pattern->TourList().patterns;
    const int32_t current = GetTourIndex();
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < patterns.size(); ++i) {
        const int x = int(i % size_t(columns)) * TourListStripModel::kPitchX;
        // Cells run left to right, then down. With 12 columns pattern 14 is in row 1, column 2; if
        // row 1 is the first visible row and the offset is 0, its y is 0.
        const int y = m_model.Offset() + (int(i / size_t(columns)) - m_model.FirstVisibleRow()) * TourListStripModel::kItemSize;
        // Only rows wholly outside are skipped, so during a slide both the leaving and the
        // arriving row are drawn.
        if (y <= -TourListStripModel::kItemSize || y >= client.Height())
            continue;
        const auto place = m_layoutPlaces.find(patterns[i].layout);
        if (place == m_layoutPlaces.end())
            continue; // a layout the pattern window does not offer has no picture
        const bool hover = int32_t(i) == m_model.Hover();
        const bool isCurrent = int32_t(i) == current;
        // Hover wins over current: the layout at place 2 has pictures 6 to 8 and shows 7 under the
        // mouse, even for the current pattern, whose name then is white too.
        m_pictures.Draw(&dc, 3 * place->second + (hover ? 1 : isCurrent ? 2 : 0), CPoint(x, y), ILD_NORMAL);
        dc.SetTextColor(isCurrent && !hover ? kCurrentColour : kNameColour);
        CRect name(x, y + TourListStripModel::kItemSize - kNameHeight, x + TourListStripModel::kItemSize,
                   y + TourListStripModel::kItemSize);
        dc.DrawText(CString(patterns[i].name.c_str()), &name, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        m_separator.Blit(&dc, x + TourListStripModel::kItemSize, 0, 1, client.Height());
    }
    if (m_model.DragState() == TourListStripModel::Drag::Dragging && m_model.DropIndex() >= 0) {
        // The drop index counts from the start of the list, the line from the visible row: with 12
        // columns, first visible row 1 and drop index 15, k is 3. It is drawn last to lie over the
        // pictures.
        const int k = m_model.DropIndex() - m_model.FirstVisibleRow() * columns;
        dc.FillSolidRect(TourListStripModel::kPitchX * k, 0, 1, TourListStripModel::kItemSize, kDropColour);
    }
}

LRESULT CTourListControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window probe of the end-to-end tests sees the tour's patterns as items: the name, the
    // picture's place on the screen (empty when its row is scrolled away) and whether it is the
    // current one.
    if (message != wq::mfc::ProbeItemsMessage() || wParam == 0)
        return CWnd::WindowProc(message, wParam, lParam);
    if (!m_pattern)
        return 1;
    auto& sink = *reinterpret_cast<wq::mfc::ProbeItemSink*>(wParam); // NOLINT: the probe's own
    const std::vector<PatternInfo>& patterns = m_pattern->TourList().patterns;
    const int32_t columns = std::max<int32_t>(1, m_model.Columns());
    for (size_t i = 0; i < patterns.size(); ++i) {
        const int x = int(i % size_t(columns)) * TourListStripModel::kPitchX;
        const int y = m_model.Offset() + (int(i / size_t(columns)) - m_model.FirstVisibleRow()) * TourListStripModel::kItemSize;
        CRect place(x, y, x + TourListStripModel::kItemSize, y + TourListStripModel::kItemSize);
        // The same cell formula as in OnPaint, but limited to one item height. A scrolled-away
        // pattern is still reported, under its own index, with an empty place.
        if (y <= -TourListStripModel::kItemSize || y >= TourListStripModel::kItemSize)
            place.SetRectEmpty();
        else
            ClientToScreen(&place);
        sink.Add(int(i), int32_t(i) == GetTourIndex(), place, patterns[i].name);
    }
    return 1;
}

void CTourListControl::OnLButtonDown(UINT, CPoint point)
{
    if (m_model.ButtonDown(point.x, point.y))
        Repaint();
    // With the capture taken at the press, the button's release arrives here even if the pointer
    // has left the strip.
    if (m_model.DragState() == TourListStripModel::Drag::Pressed)
        SetCapture();
}

void CTourListControl::OnLButtonUp(UINT, CPoint point)
{
    // Read before ButtonUp changes it, since FollowDrag compares the states before and after the
    // event.
    const TourListStripModel::Drag before = m_model.DragState();
    if (GetCapture() == this)
        ::ReleaseCapture();
    const bool repaint = m_model.ButtonUp();
    FollowDrag(before, point);
    if (repaint)
        Repaint();
}

void CTourListControl::OnMouseMove(UINT, CPoint point)
{
    // Windows drops a leave request once it has been answered, so each move asks again; otherwise
    // OnMouseLeave would come only once.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 1};
    ::TrackMouseEvent(&track);
    const TourListStripModel::Drag before = m_model.DragState();
    const bool repaint = m_model.MouseMove(point.x, point.y);
    FollowDrag(before, point);
    if (repaint)
        Repaint();
}

void CTourListControl::OnMouseLeave()
{
    const TourListStripModel::Drag before = m_model.DragState();
    if (GetCapture() == this)
        ::ReleaseCapture();
    const bool repaint = m_model.MouseLeave();
    FollowDrag(before, CPoint());
    if (repaint)
        Repaint();
}

void CTourListControl::FollowDrag(TourListStripModel::Drag before, CPoint point)
{
    using Drag = TourListStripModel::Drag;
    if (m_model.DragState() != Drag::Dragging) {
        EndDragPicture();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // True only on the event that turns a press into a drag, so the picture is begun once and
    // later moves just shift it.
    if (before != Drag::Dragging && m_pattern && GetTourIndex() >= 0) {
        // The current pattern's picture, in its normal look, taken by the pointer at its middle.
        const std::vector<PatternInfo>& patterns = m_pattern->TourList().patterns;
        const auto place = m_layoutPlaces.find(patterns[size_t(GetTourIndex())].layout);
        if (place != m_layoutPlaces.end() &&
            m_pictures.BeginDrag(3 * place->second, CPoint(kDragHotSpot, kDragHotSpot))) {
            m_dragPicture = true;
            // With a null window the drag functions work in screen coordinates, hence the
            // converted point here and in DragMove.
            CImageList::DragEnter(nullptr, screen);
        }
    }
    // Done even if no picture could be started: the drag then goes on without one and still
    // receives the moves outside the strip.
    if (GetCapture() != this)
        SetCapture();
    if (m_dragPicture)
        CImageList::DragMove(screen);
}

void CTourListControl::EndDragPicture()
{
    // FollowDrag comes here on each event outside a drag, also while the button is merely pressed.
    // Returning early keeps the capture that press took.
    if (!m_dragPicture)
        return;
    m_dragPicture = false;
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    if (GetSafeHwnd() && GetCapture() == this)
        ::ReleaseCapture();
}

void CTourListControl::ShowAll()
{
    if (!m_pattern || m_pattern->GetTourCount() == 0)
        return;
    BCMenu menu;
    BuildShowAllMenu(menu);
    CRect rect;
    GetWindowRect(&rect);
    // The strip is the menu's owner, so the chosen item comes back to OnCommand as a command.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, rect.left + 11, rect.top, this);
}

void CTourListControl::BuildShowAllMenu(BCMenu& menu)
{
    menu.CreatePopupMenu();
    menu.SetIconSize(layout_picture::kSize, layout_picture::kSize);
    if (!m_pattern)
        return;
    const std::vector<PatternInfo>& patterns = m_pattern->TourList().patterns;
    // The command range holds 64 ids, so later patterns get no item. Pattern 3 gets 20424, from
    // which OnCommand gets 3 back.
    for (size_t i = 0; i < patterns.size() && kFirstPattern + i <= kLastPattern; ++i) {
        const auto place = m_layoutPlaces.find(patterns[i].layout);
        if (place == m_layoutPlaces.end())
            continue; // its command stays counted
        menu.AppendMenuW(MF_STRING | (int32_t(i) == GetTourIndex() ? MF_CHECKED : 0), kFirstPattern + i,
                         CString(patterns[i].name.c_str()), &m_menuPictures, place->second);
    }
}

BOOL CTourListControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == kRollUp || id == kRollDown) {
        if (id == kRollUp ? m_model.RollUp() : m_model.RollDown())
            Animate();
        UpdateButtons();
        return TRUE;
    }
    if (id == kShowAll) {
        ShowAll();
        return TRUE;
    }
    if (id >= kFirstPattern && id <= kLastPattern) {
        if (m_pattern)
            currentPosition(int32_t(id - kFirstPattern));
        // Runs even when the position was not accepted, bringing the strip back to whichever
        // pattern is current.
        ScrollToCurrent();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

int32_t CTourListControl::GetTourIndex() const
{
    // An empty list gives -1 as well as a detached strip, so no pattern index ever matches as
    // current.
    return m_pattern && m_pattern->GetTourCount() > 0 ? int32_t(m_pattern->GetTourIndex()) : -1;
}

bool CTourListControl::currentPosition(int32_t position)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return m_pattern && position >= 0 && m_pattern->currentPosition(size_t(position));
}

void CTourListControl::MoveTourPattern(uint32_t position)
{
    if (m_pattern)
        m_pattern->MoveTourPattern(position);
}

int32_t CTourListControl::PatternCount() const
{
    return m_pattern ? int32_t(m_pattern->GetTourCount()) : 0;
}

} // namespace wq
