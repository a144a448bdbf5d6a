/*
 * Decodes a toolbar resource into image sizes and command identifiers, then shows the buttons as
 * images cut from one bitmap strip. LoadToolBar fetches both resources before it feeds SetButtons,
 * SetSizes and SetBitmap, the same setters a program can call directly. Those calls leave behind
 * the button list, the two sizes and the strip, which OnPaint combines on each paint. The lookups
 * by index or command read the same button list and need no window.
 */
#include "platform/mfc/ToolBar.h"

#include <algorithm>
#include <cstdint>

namespace wq::mfc {

namespace {

constexpr int kMaxImageSide = 1024;

// Joins two bytes, low byte first, so p needs no alignment: 0x10 0x00 gives 16.
std::uint16_t ToolBarRead16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

} // namespace

bool ParseToolBarResource(const void* bytes, std::size_t size, ToolBarResource& out)
{
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    if (!p || size < 8 || ToolBarRead16(p) != 1)
        return false;
    const int width = ToolBarRead16(p + 2);
    const int height = ToolBarRead16(p + 4);
    const std::size_t count = ToolBarRead16(p + 6);
    // The header takes 8 bytes and each command 2, so three commands need at least 14 bytes. Extra
    // bytes at the end are accepted. The count comes from 16 bits, so the sum cannot overflow.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide || 8 + count * 2 > size)
        return false;
    // Filled separately and moved at the end, so a refused resource leaves out untouched.
    ToolBarResource parsed;
    parsed.imageWidth = width;
    parsed.imageHeight = height;
    parsed.commands.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        parsed.commands.push_back(ToolBarRead16(p + 8 + i * 2));
    out = std::move(parsed);
    return true;
}

bool LoadToolBarResource(const WCHAR* name, ToolBarResource& out)
{
    const HINSTANCE module = AfxFindResourceHandle(name, RT_TOOLBAR);
    const HRSRC resource = FindResourceW(module, name, RT_TOOLBAR);
    if (!resource)
        return false;
    const void* bytes = LockResource(LoadResource(module, resource));
    return bytes && ParseToolBarResource(bytes, SizeofResource(module, resource), out);
}

} // namespace wq::mfc

BEGIN_MESSAGE_MAP(CToolBar, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CToolBar::~CToolBar()
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id)
{
    if (!parent)
        parent = CWnd::GetDesktopWindow();
    // Keeps only the high word, where the general window styles live; the CBRS_ bits, such as
    // 0x1000 for CBRS_TOP, lie in the low word and are dropped.
    const DWORD windowStyle = (style & 0xFFFF0000u) | WS_CHILD;
    return CWnd::CreateEx(0, nullptr, u"", windowStyle, CRect(0, 0, 100, m_sizeButton.cy + 6), parent, id);
}

BOOL CToolBar::LoadToolBar(const WCHAR* name)
{
    wq::mfc::ToolBarResource resource;
    if (!wq::mfc::LoadToolBarResource(name, resource))
        return FALSE;
    const HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    HBITMAP bitmap = AfxLoadSysColorBitmap(module, FindResourceW(module, name, RT_BITMAP));
    if (!bitmap)
        return FALSE;
    SetButtons(resource.commands.data(), static_cast<int>(resource.commands.size()));
    // A 16 by 15 image gives a 23 by 22 button, the same as the member defaults.
    SetSizes(CSize(resource.imageWidth + 7, resource.imageHeight + 7), CSize(resource.imageWidth, resource.imageHeight));
    SetBitmap(bitmap);
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    m_buttons.clear();
    // Counts only real buttons, since separators have no picture in the strip: identifiers 100, 0,
    // 101 get image 0, no image, image 1.
    int image = 0;
    for (int i = 0; i < count; ++i) {
        Button b;
        b.id = ids ? ids[i] : 0;
        if (b.id == 0) {
            b.style = TBBS_SEPARATOR;
        } else {
            b.image = image++;
        }
        m_buttons.push_back(b);
    }
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = CSize(button.cx, button.cy);
    m_sizeImage = CSize(image.cx, image.cy);
}

BOOL CToolBar::SetBitmap(HBITMAP bitmap)
{
    // Setting the handle already held must not delete it. A null bitmap drops the strip and
    // returns FALSE.
    if (m_bitmap && m_bitmap != bitmap)
        ::DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    if (m_hWnd)
        Invalidate();
    return bitmap != nullptr;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const
{
    // Separators carry identifier 0, so asking for 0 gives -1 rather than the first separator.
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].id == id && id != 0)
            return i;
    return -1;
}

// A separator reports image 0, just like the first real button, so callers must check id or style
// before using the image.
void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        image = 0;
        return;
    }
    const Button& b = m_buttons[static_cast<size_t>(index)];
    id = b.id;
    style = b.style;
    image = b.image;
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    if (!m_bitmap)
        return;
    CDC strip;
    strip.CreateCompatibleDC(&dc);
    const HGDIOBJ old = strip.SelectObject(m_bitmap);
    int x = 2;
    for (const Button& b : m_buttons) {
        if (b.style & TBBS_SEPARATOR) {
            x += 8;
            continue;
        }
        // Centres the image in its button: with the default sizes the first one lands at 2 + 7 / 2
        // = 5 across and 3 + 7 / 2 = 6 down.
        const int left = x + (m_sizeButton.cx - m_sizeImage.cx) / 2;
        const int top = 3 + (m_sizeButton.cy - m_sizeImage.cy) / 2;
        dc.BitBlt(left, top, m_sizeImage.cx, m_sizeImage.cy, &strip, b.image * m_sizeImage.cx, 0, SRCCOPY);
        x += m_sizeButton.cx;
    }
    // The strip must leave the memory context, because GDI does not delete a bitmap that is still
    // selected into one.
    strip.SelectObject(old);
}
