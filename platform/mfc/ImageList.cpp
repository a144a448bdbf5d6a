/*
 * Keeps image lists as heap records of icon copies, and shows one picture that follows the pointer
 * during a drag. A list is entered in a shared set of live handles when made and taken out before
 * it is freed; the free functions check a handle against that set first, so a stale one gives a
 * failure value. CImageList adds and frees the images, while its queries and drawing mostly pass
 * to the free functions. A drag is one shared record: begin creates it, enter, move, show and
 * leave change it and reposition the picture, and end destroys it.
 */
#include "platform/mfc/ImageList.h"

#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/ItemImages.h"
#include "platform/mfc/Wnd.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <mutex>
#include <unordered_set>
#include <vector>

// The list owns its icons, and an image's index is its place in the vector. Images are drawn at cx
// by cy.
struct HIMAGELIST__ {
    int cx = 0;
    int cy = 0;
    std::vector<HICON> icons;
};

namespace {

// The lists alive now: controls keep the handles the program gave them, so a handle is looked
// up before it is read (a list destroyed while a control still names it is not read).
std::mutex g_liveMutex;
std::unordered_set<HIMAGELIST> g_live;

bool Alive(HIMAGELIST list)
{
    // The mutex is not recursive, so neither this nor anything that calls it may run while
    // g_liveMutex is held.
    const std::lock_guard lock(g_liveMutex);
    return list && g_live.count(list) != 0;
}

bool Valid(HIMAGELIST list, int index)
{
    // Alive has to come first: the short circuit keeps the size from being read through a freed
    // handle. With three icons, 0 to 2 pass.
    return Alive(list) && index >= 0 && index < static_cast<int>(list->icons.size());
}

} // namespace

int ImageList_GetImageCount(HIMAGELIST list) { return Alive(list) ? static_cast<int>(list->icons.size()) : 0; }

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT)
{
    return Valid(list, index) ? ::CopyIcon(list->icons[static_cast<size_t>(index)]) : nullptr;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    if (!Alive(list) || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    if (!Valid(list, index))
        return FALSE;
    return ::DrawIconEx(dc, x, y, list->icons[static_cast<size_t>(index)], list->cx, list->cy, 0, nullptr, DI_NORMAL);
}

CImageList::CImageList() = default;

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    // Refusing a second Create keeps the first list from being leaked, and the positive width lets
    // the bitmap Add divide by it.
    if (m_hImageList || cx <= 0 || cy <= 0 || cx > 1024 || cy > 1024)
        return FALSE;
    m_hImageList = new HIMAGELIST__{cx, cy, {}}; // NOLINT: owned here, freed in DeleteImageList
    const std::lock_guard lock(g_liveMutex);
    g_live.insert(m_hImageList);
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    {
        // The handle leaves the live set before its icons and memory go, so later lookups fail
        // instead of reading freed data.
        const std::lock_guard lock(g_liveMutex);
        g_live.erase(m_hImageList);
    }
    for (HICON icon : m_hImageList->icons)
        ::DestroyIcon(icon);
    delete m_hImageList; // NOLINT
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(HICON icon)
{
    if (!m_hImageList || !icon)
        return -1;
    // The list keeps its own copy; the icon passed in stays the caller's to destroy.
    HICON copy = ::CopyIcon(icon);
    if (!copy)
        return -1;
    m_hImageList->icons.push_back(copy);
    return static_cast<int>(m_hImageList->icons.size()) - 1;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    BITMAP bm{};
    if (!m_hImageList || !bitmap || !bitmap->GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return -1;
    const LONG row = bm.bmWidth * 4;
    std::vector<uint8_t> bits(static_cast<size_t>(row) * static_cast<size_t>(bm.bmHeight));
    if (::GetBitmapBits(static_cast<HBITMAP>(bitmap->m_hObject), static_cast<LONG>(bits.size()), bits.data()) <= 0)
        return -1;
    const int cx = m_hImageList->cx;
    // A taller bitmap is cropped to the list's height; a shorter one leaves the lower rows of each
    // image transparent.
    const int cy = std::min<int>(m_hImageList->cy, bm.bmHeight);
    // Leftover columns are dropped: a strip 50 wide cut at 16 gives 3 images and ignores 2
    // columns. A strip narrower than one image gives none, and so -1.
    const int count = bm.bmWidth / cx;
    const int first = static_cast<int>(m_hImageList->icons.size());
    for (int n = 0; n < count; ++n) {
        // Zero bytes mean transparent, so pixels skipped below need no writing.
        std::vector<uint8_t> piece(static_cast<size_t>(cx) * 4 * static_cast<size_t>(m_hImageList->cy), 0);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                // With cx 16, pixel x 2 of image 1 in the top row is strip pixel 18: read from
                // byte 72, written to byte 8 of the piece.
                const uint8_t* s = &bits[static_cast<size_t>(y) * row + static_cast<size_t>(n * cx + x) * 4];
                uint8_t* d = &piece[(static_cast<size_t>(y) * cx + x) * 4];
                // Pixels lie as blue, green, red, while a COLORREF has red lowest, hence the
                // reversed order. The top byte of the mask is ignored.
                if (RGB(s[2], s[1], s[0]) == (mask & 0xFFFFFF))
                    continue; // transparent
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = 255;
            }
        HBITMAP image = ::CreateBitmap(cx, m_hImageList->cy, 1, 32, piece.data());
        HICON icon = image ? ::CreateIconFromBitmap(image) : nullptr;
        if (image)
            ::DeleteObject(image);
        // A failure ends the cutting, but images already added stay and the index of the first is
        // still returned.
        if (!icon)
            break;
        m_hImageList->icons.push_back(icon);
    }
    return static_cast<int>(m_hImageList->icons.size()) > first ? first : -1;
}

BOOL CImageList::Replace(int index, HICON icon)
{
    if (!Valid(m_hImageList, index) || !icon)
        return FALSE;
    // Copying before destroying leaves the old image in place when the copy fails, and allows the
    // list's own icon to be passed in.
    HICON copy = ::CopyIcon(icon);
    if (!copy)
        return FALSE;
    ::DestroyIcon(m_hImageList->icons[static_cast<size_t>(index)]);
    m_hImageList->icons[static_cast<size_t>(index)] = copy;
    return TRUE;
}

BOOL CImageList::Remove(int index)
{
    if (!m_hImageList)
        return FALSE;
    // An index of -1 empties the list and must be handled before Valid, which rejects it.
    if (index == -1) {
        for (HICON icon : m_hImageList->icons)
            ::DestroyIcon(icon);
        m_hImageList->icons.clear();
        return TRUE;
    }
    if (!Valid(m_hImageList, index))
        return FALSE;
    ::DestroyIcon(m_hImageList->icons[static_cast<size_t>(index)]);
    // Later images move down by one: after removing 1, the former image 2 is image 1.
    m_hImageList->icons.erase(m_hImageList->icons.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

HICON CImageList::ExtractIcon(int index) const { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) const
{
    return dc ? ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), at.x, at.y, style) : FALSE;
}

CSize CImageList::GetIconSize() const
{
    return m_hImageList ? CSize(m_hImageList->cx, m_hImageList->cy) : CSize(0, 0);
}

namespace wq::mfc::detail {

// The result points into the list's icon and is not a copy, so don't keep it past a Replace,
// Remove or deletion of the list.
const QImage* ImageListPicture(HIMAGELIST list, int index)
{
    if (!Valid(list, index))
        return nullptr;
    const wq::mfc::detail::Icon* icon = wq::mfc::detail::IconOf(list->icons[static_cast<size_t>(index)]);
    return icon ? &icon->image : nullptr;
}

QSize ImageListSize(HIMAGELIST list) { return Alive(list) ? QSize(list->cx, list->cy) : QSize(0, 0); }

} // namespace wq::mfc::detail

// ---- drag images ------------------------------------------------------------------------------

namespace {

/** The dragged picture: a frameless window above the others that lets the mouse through. */
class DragPicture final : public QWidget {
public:
    explicit DragPicture(QImage image)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput),
          m_image(std::move(image))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setProperty("wqDragImage", true);
        resize(m_image.size());
    }
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Source mode writes the picture's alpha straight into the window instead of blending it
        // with what is there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
};

// The picture is visible only while both entered and shown are set; shown starts true, so
// DragEnter alone is enough to reveal it.
struct Drag {
    std::unique_ptr<DragPicture> picture;
    QPoint hotSpot;
    QPoint origin; //< the top left of the window the points are relative to
    QPoint at;
    bool entered = false;
    bool shown = true;
};
std::unique_ptr<Drag> g_drag; // the user-interface thread's

QPoint OriginOf(HWND lock)
{
    RECT r{};
    if (lock && lock != ::GetDesktopWindow() && ::GetWindowRect(lock, &r))
        return {r.left, r.top};
    return {};
}

void Place()
{
    if (!g_drag || !g_drag->picture)
        return;
    // Origin (100, 50), point (30, 20) and hot spot (8, 8) put the window at (122, 62). Moving
    // comes before showing so that it appears in the right place.
    g_drag->picture->move(g_drag->origin + g_drag->at - g_drag->hotSpot);
    g_drag->picture->setVisible(g_drag->entered && g_drag->shown);
}

} // namespace

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int hotX, int hotY)
{
    if (!Valid(list, index))
        return FALSE;
    const wq::mfc::detail::Icon* icon = wq::mfc::detail::IconOf(list->icons[static_cast<size_t>(index)]);
    if (!icon || icon->image.isNull())
        return FALSE;
    // Replaces a drag still running; the checks above come first, so a failed start leaves that
    // one alone.
    g_drag = std::make_unique<Drag>();
    g_drag->picture = std::make_unique<DragPicture>(icon->image);
    g_drag->hotSpot = QPoint(hotX, hotY);
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y)
{
    if (!g_drag)
        return FALSE;
    // The origin is read once here, so if the window moves during the drag, later points still
    // count from its old place.
    g_drag->origin = OriginOf(lock);
    g_drag->at = QPoint(x, y);
    g_drag->entered = true;
    Place();
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    if (!g_drag)
        return FALSE;
    g_drag->at = QPoint(x, y);
    Place();
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show)
{
    if (!g_drag)
        return FALSE;
    g_drag->shown = show != FALSE;
    Place();
    return TRUE;
}

BOOL ImageList_DragLeave(HWND)
{
    if (!g_drag)
        return FALSE;
    // The picture and its state are kept, so another DragEnter can bring it back without a new
    // BeginDrag.
    g_drag->entered = false;
    Place();
    return TRUE;
}

void ImageList_EndDrag() { g_drag.reset(); }

BOOL CImageList::DragEnter(CWnd* lock, CPoint point) { return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, point.x, point.y); }
BOOL CImageList::DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr); }

HIMAGELIST wq::mfc::ImageListOfPicture(HICON picture)
{
    const wq::mfc::detail::Icon* icon = wq::mfc::detail::IconOf(picture);
    if (!icon || icon->image.isNull())
        return nullptr;
    // The size comes from the picture, without Create's limit of 1024. Handing the handle to a
    // CImageList lets DeleteImageList unregister and free it.
    auto* list = new HIMAGELIST__{icon->image.width(), icon->image.height(), {::CopyIcon(picture)}}; // NOLINT: the caller's
    const std::lock_guard lock(g_liveMutex);
    g_live.insert(list);
    return list;
}
