/*
 * Keeps a BCMenuData record for the items of an owner-drawn menu and gives the system a pointer to
 * it as item data. Adding and changing items fills a record first and then calls the system menu
 * function; positions in m_ItemList are meant to match menu positions, and SynchronizeMenu
 * restores that match after outside changes. Searches by command or text descend into pop-ups that
 * are BCMenu objects themselves. Pictures live either in a record's own image list or in a
 * class-wide registry keyed by command. A menu owns its records and the pop-ups it created, and
 * DestroyMenu frees both.
 */
#include "Nimbra/menu/BCMenu.h"

#include "Nimbra/menu/MenuFont.h"
#include "Nimbra/menu/MenuPainting.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/Wnd.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

// ---- class-wide state ---------------------------------------------------------------------------

CImageList& BCMenu::m_AllImages = *new CImageList; // NOLINT: deliberately never freed
// Entry k is the command that image k of m_AllImages belongs to, so both must grow together. An
// image with its faded and shadow variants takes three entries with the same command.
std::vector<int> BCMenu::m_AllImagesID;
// Handles of the pop-ups attached to any BCMenu; IsMenu answers from this list. A handle can be in
// it more than once, which is why EraseAll removes each match.
std::vector<HMENU> BCMenu::m_AllSubMenus;
// The settings come in pairs, and the getters choose between the `original_` and the `xp_` one.
// The setters write both, so a value set by a caller holds whichever is chosen.
UINT BCMenu::original_drawmode = 0;
UINT BCMenu::xp_drawmode = 1;
BOOL BCMenu::original_select_disabled = TRUE;
BOOL BCMenu::xp_select_disabled = FALSE;
BOOL BCMenu::xp_draw_3D_bitmaps = TRUE;
// At 1 both IsNewShell and IsWinXPLuna are false, so GetMenuDrawMode returns original_drawmode.
int BCMenu::os_version_class = 1;

namespace {

constexpr UINT kColourWithMask = ILC_COLOR24 | ILC_MASK;
// Also bounds the padding loop in InsertSpaces.
constexpr int kMaxMenuString = 1024;

std::u16string TextOf(const WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

// A null text matches nothing, not even another null, so records without text are not found by a
// text search.
bool SameText(const WCHAR* a, const WCHAR* b) { return a && b && std::u16string_view(a) == std::u16string_view(b); }

/** The menu string of a position, as the system keeps it (at most 1024 characters). */
std::u16string MenuString(HMENU menu, UINT position)
{
    // One extra character leaves room for the terminator, which the resize then cuts off. A failed
    // call gives an empty string.
    std::u16string buffer(kMaxMenuString + 1, u'\0');
    const int n = ::GetMenuStringW(menu, position, buffer.data(), kMaxMenuString + 1, MF_BYPOSITION);
    buffer.resize(static_cast<size_t>(std::max(0, n)));
    return buffer;
}

// FromHandle returns a temporary plain CMenu for a handle that no object is attached to, so the
// cast gives null for pop-ups that are not BCMenu objects.
BCMenu* AsBCMenu(HMENU menu) { return menu ? dynamic_cast<BCMenu*>(CMenu::FromHandle(menu)) : nullptr; }

void EraseAll(std::vector<HMENU>& list, HMENU menu) { list.erase(std::remove(list.begin(), list.end(), menu), list.end()); }

void FreeRecord(BCMenuData* record) { delete record; } // NOLINT: records are owned through raw lists

/** A device context for making bitmaps that only live in memory. */
class MemoryDc : public CDC {
public:
    MemoryDc() { CreateCompatibleDC(nullptr); }
};

/** An 8 × 8 pattern of a hatch style (0 horizontal, 1 vertical, 2 and 3 the diagonals, 4 cross,
 *  5 diagonal cross) in `ink` on `paper`. */
HBITMAP HatchPattern(int hatch, COLORREF ink, COLORREF paper)
{
    std::vector<std::uint32_t> pixels(64);
    const auto bgra = [](COLORREF c) {
        // COLORREF keeps red in the low byte, while the bitmap wants blue there, so the two change
        // places: RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000.
        return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The pattern repeats every 8 pixels, so a single row, column or diagonal in the tile
            // is enough for continuous lines.
            const bool h = y == 3, v = x == 3, f = x == y, b = x == 7 - y;
            bool on = false;
            switch (hatch) {
            case 0: on = h; break;
            case 1: on = v; break;
            case 2: on = f; break;
            case 3: on = b; break;
            case 4: on = h || v; break;
            default: on = f || b; break;
            }
            pixels[static_cast<size_t>(y * 8 + x)] = bgra(on ? ink : paper);
        }
    return ::CreateBitmap(8, 8, 1, 32, pixels.data());
}

/** UTF-8 text as the wide text the wide operations take; null for null or unconvertible text. */
class Wide {
public:
    explicit Wide(const char* text)
    {
        if (text)
            m_text = wq::AnsiToWide(text);
    }
    // The pointer is valid as long as this object. The narrow-text methods pass a temporary, which
    // lives until the call has returned; the records copy what they keep.
    operator const WCHAR*() const { return m_text.get(); } // NOLINT

private:
    boost::shared_array<char16_t> m_text;
};

} // namespace

// ---- records ------------------------------------------------------------------------------------

BCMenuData::~BCMenuData()
{
    delete m_OwnImages; // NOLINT: owned by the record
    delete[] m_Text;    // NOLINT
}

// Replaces the record's text by a copy, or by null if `text` is null. The old text is freed first,
// so `text` must not point into this same record.
void BCMenuData::SetWideString(const WCHAR* text)
{
    delete[] m_Text; // NOLINT
    m_Text = nullptr;
    if (!text)
        return;
    const size_t length = std::char_traits<WCHAR>::length(text);
    m_Text = new WCHAR[length + 1]; // NOLINT: the record owns its text
    std::copy_n(text, length + 1, m_Text);
}

// ---- construction and destruction ---------------------------------------------------------------

BCMenu::BCMenu() = default;

// By now a virtual call from the base destructor would no longer reach this class, so the records
// and pop-ups have to be released here.
BCMenu::~BCMenu() { DestroyMenu(); }

// Releases what the menu owns and leaves its lists empty, so that LoadMenuW can build a new menu
// in the same object and the destructor can run it again. Handles in m_SubMenuList leave the
// class-wide list, but only pop-ups made by NewOwnedPopup are deleted.
BOOL BCMenu::DestroyMenu()
{
    EraseAll(m_AllSubMenus, m_hMenu);
    for (auto it = m_SubMenuList.rbegin(); it != m_SubMenuList.rend(); ++it) {
        EraseAll(m_AllSubMenus, *it);
        if (BCMenu* sub = AsBCMenu(*it))
            DeleteOwnedPopup(sub);
    }
    // pop-ups this menu made whose items are gone already
    m_OwnedPopups.clear();
    m_SubMenuList.clear();
    for (BCMenuData* record : m_ItemList)
        FreeRecord(record);
    m_ItemList.clear();
    if (!m_CheckImagesShared)
        delete m_CheckImages; // NOLINT: owned unless shared with the parent
    m_CheckImages = nullptr;
    return CMenu::DestroyMenu();
}

// Creates a pop-up that this menu owns and that borrows its check mark images. The container holds
// a unique_ptr, so the returned address stays the same when the container grows. It becomes
// invalid when the item is removed or this menu is destroyed, and null is returned if the system
// cannot create the pop-up.
BCMenu* BCMenu::NewOwnedPopup()
{
    auto popup = std::make_unique<BCMenu>();
    popup->m_UnselectedCheckId = m_UnselectedCheckId;
    popup->m_SelectedCheckId = m_SelectedCheckId;
    popup->m_CheckImages = m_CheckImages;
    // Keeps the pop-up's DestroyMenu from deleting the parent's list.
    popup->m_CheckImagesShared = TRUE;
    if (!popup->CreatePopupMenu())
        return nullptr;
    m_OwnedPopups.push_back(std::move(popup));
    return m_OwnedPopups.back().get();
}

// Ignores a pop-up that this menu did not make. The pointer is taken out of the container first,
// so the container is consistent again before the pop-up's destructor runs at the end of the
// function.
void BCMenu::DeleteOwnedPopup(BCMenu* menu)
{
    const auto it = std::find_if(m_OwnedPopups.begin(), m_OwnedPopups.end(), [menu](const auto& p) { return p.get() == menu; });
    if (it == m_OwnedPopups.end())
        return;
    std::unique_ptr<BCMenu> doomed = std::move(*it);
    m_OwnedPopups.erase(it);
}

// ---- class-wide settings ------------------------------------------------------------------------

void BCMenu::SetMenuDrawMode(UINT mode) { original_drawmode = xp_drawmode = mode; }
// With os_version_class at 1 and no setter called this is 0, so IsLunaMenuStyle is false and
// images get no faded or shadow variants. After SetMenuDrawMode(1) both change.
UINT BCMenu::GetMenuDrawMode() { return IsWinXPLuna() ? xp_drawmode : original_drawmode; }
void BCMenu::SetSelectDisableMode(BOOL mode) { original_select_disabled = xp_select_disabled = mode; }
BOOL BCMenu::GetSelectDisableMode() { return IsLunaMenuStyle() ? xp_select_disabled : original_select_disabled; }
void BCMenu::SetXPBitmap3D(BOOL on) { xp_draw_3D_bitmaps = on; }
BOOL BCMenu::GetXPBitmap3D() { return xp_draw_3D_bitmaps; }

// Knows pop-ups that were attached to a BCMenu; a menu that was never added to another one gives
// FALSE.
BOOL BCMenu::IsMenu(HMENU menu) { return std::find(m_AllSubMenus.begin(), m_AllSubMenus.end(), menu) != m_AllSubMenus.end(); }
BOOL BCMenu::IsMenu(CMenu* menu) { return menu && IsMenu(menu->m_hMenu); }

// A menu of another class, or null, is left alone.
void BCMenu::UpdateMenu(CMenu* menu)
{
    if (auto* bc = dynamic_cast<BCMenu*>(menu))
        bc->SynchronizeMenu();
}

COLORREF BCMenu::LightenColor(COLORREF colour, double f) { return nimbra::menu::LightenColor(colour, f); }
COLORREF BCMenu::DarkenColor(COLORREF colour, double f) { return nimbra::menu::DarkenColor(colour, f); }

BOOL BCMenu::IsNewShell() { return os_version_class > 1; }
BOOL BCMenu::IsWinXPLuna() { return os_version_class == 7 && !IsWindowsClassicTheme(); }
BOOL BCMenu::IsLunaMenuStyle() { return GetMenuDrawMode() == 1; }

BOOL BCMenu::IsWindowsClassicTheme()
{
    // There is no theme registry here: the answer is fixed once, like the system's own.
    static const BOOL classic = FALSE;
    return classic;
}

// An explicit colour count wins over the bit depth and is capped so that the int stays positive.
// Depths without a palette, such as 24, give 0.
int BCMenu::NumBitmapColors(const BITMAPINFOHEADER* header)
{
    if (!header)
        return 0;
    if (header->biClrUsed != 0)
        return static_cast<int>(std::min<DWORD>(header->biClrUsed, 0x7FFFFFFF));
    switch (header->biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Loads a bitmap with system colours put in place of its standard ones, for 16-colour bitmaps
// only. A null result sends AddBitmapToImageList to the ordinary loader.
HBITMAP BCMenu::LoadSysColorBitmap(int resourceId)
{
    const WCHAR* name = MAKEINTRESOURCEW(static_cast<UINT>(resourceId));
    const HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    const HRSRC resource = FindResourceW(module, name, RT_BITMAP);
    if (!resource || SizeofResource(module, resource) < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const void* bytes = LockResource(LoadResource(module, resource));
    if (!bytes)
        return nullptr;
    BITMAPINFOHEADER header{};
    // The size was checked above, so the copy stays within the resource; copying also avoids
    // relying on the alignment of its bytes.
    std::memcpy(&header, bytes, sizeof(header));
    if (NumBitmapColors(&header) != 16)
        return nullptr;
    return AfxLoadSysColorBitmap(module, resource);
}

// ---- settings of one menu -----------------------------------------------------------------------

void BCMenu::SetIconSize(int width, int height)
{
    // Applies to image lists created from now on; existing ones keep their size.
    m_IconWidth = width;
    m_IconHeight = height;
}

void BCMenu::SetBitmapBackground(COLORREF colour)
{
    m_BitmapBackColor = colour;
    m_UseBitmapBackColor = TRUE;
}

void BCMenu::UnSetBitmapBackground() { m_UseBitmapBackColor = FALSE; }

// The colour that becomes transparent when a bitmap is added to an image list: the one set for
// this menu, otherwise the button face.
COLORREF BCMenu::TransparentColour() const { return m_UseBitmapBackColor ? m_BitmapBackColor : ::GetSysColor(COLOR_BTNFACE); }

// ---- adding items -------------------------------------------------------------------------------

namespace {

/** The flags an item gets: a command of 0 is a separator whatever the caller asked for. */
UINT NewItemFlags(UINT flags, UINT_PTR id, bool inserting)
{
    // A separator also loses MF_POPUP here. The flags must therefore pass through this function
    // before NoteNewItem, or a null handle would be noted as a pop-up.
    if (id == 0)
        return inserting ? (MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW) : ((flags & MF_BYPOSITION) | MF_SEPARATOR | MF_OWNERDRAW);
    return flags | MF_OWNERDRAW;
}

} // namespace

void BCMenu::NoteNewItem(UINT flags, UINT_PTR id, int insertAt)
{
    if (!(flags & MF_POPUP))
        return;
    // For a pop-up the system passes the menu handle in the place of the command.
    const auto handle = reinterpret_cast<HMENU>(id);
    m_AllSubMenus.push_back(handle);
    if (insertAt < 0 || insertAt >= static_cast<int>(m_SubMenuList.size()))
        m_SubMenuList.push_back(handle);
    else
        m_SubMenuList.insert(m_SubMenuList.begin() + insertAt, handle);
}

BOOL BCMenu::AppendRecord(BCMenuData* record, UINT flags, UINT_PTR id)
{
    record->m_Flags = flags;
    record->m_Id = id;
    // The record pointer travels in the text parameter; because of MF_OWNERDRAW the system stores
    // it as item data instead of reading it as a string. The record must therefore live as long as
    // the item.
    return ::AppendMenuW(m_hMenu, flags, id, reinterpret_cast<const WCHAR*>(record));
}

BOOL BCMenu::AppendODMenuW(const WCHAR* text, UINT flags, UINT_PTR id, CImageList* list, int index)
{
    flags = NewItemFlags(flags, id, false);
    NoteNewItem(flags, id, -1);
    auto* record = new BCMenuData; // NOLINT: owned by m_ItemList
    // Added at the end, just as the system appends the item, which keeps list index and menu
    // position equal.
    m_ItemList.push_back(record);
    record->SetWideString(text);
    if (list) {
        record->m_OwnImageId = 0;
        record->m_ImageIndex = 0;
        if (record->m_OwnImages)
            record->m_OwnImages->DeleteImageList();
        else
            record->m_OwnImages = new CImageList; // NOLINT: owned by the record
        // The record gets its own copy of the one image, at index 0, so the caller's list may go
        // away afterwards. Inserting with a list uses the shared registry instead.
        ImageListDuplicate(list, index, record->m_OwnImages);
    } else {
        record->m_OwnImageId = record->m_ImageIndex = -1;
    }
    return AppendRecord(record, flags, id);
}

// Gives the record its index in the shared registry. A negative resource reuses the image already
// registered for the command, or gives -1 if there is none. With `keepOnFailure` an image that
// cannot be registered leaves the old index in place, as changing an item needs; a bitmap that
// does not load leaves the index alone in either case.
void BCMenu::ApplyResourceImage(BCMenuData* record, UINT_PTR id, int iconResource, bool keepOnFailure)
{
    if (iconResource < 0) {
        record->m_GlobalImageIndex = GlobalImageListOffset(static_cast<int>(id));
        return;
    }
    int index = 0;
    // A toolbar resource with the same number tells which image of the strip belongs to the
    // command. Without such a toolbar or button, index stays 0 and the first image is used.
    LoadFromToolBar(static_cast<UINT>(id), static_cast<UINT>(iconResource), index);
    delete record->m_OwnImages; // NOLINT: owned by the record
    record->m_OwnImages = nullptr;
    CImageList strip;
    strip.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    if (AddBitmapToImageList(&strip, static_cast<UINT>(iconResource))) {
        const int global = AddToGlobalImageList(&strip, index, static_cast<int>(id));
        if (global >= 0 || !keepOnFailure)
            record->m_GlobalImageIndex = global;
    }
}

BOOL BCMenu::AppendODMenuW(const WCHAR* text, UINT flags, UINT_PTR id, int iconResource)
{
    flags = NewItemFlags(flags, id, false);
    NoteNewItem(flags, id, -1);
    auto* record = new BCMenuData; // NOLINT: owned by m_ItemList
    m_ItemList.push_back(record);
    record->SetWideString(text);
    record->m_OwnImageId = record->m_ImageIndex = -1;
    ApplyResourceImage(record, id, iconResource, false);
    const BOOL result = AppendRecord(record, flags, id);
    // The call above added the item as owner-drawn, so a pop-up on a loaded menu's top level has
    // to be turned back into one that the system draws.
    if (m_TopLevelPlain)
        RemoveTopLevelOwnerDraw();
    return result;
}

BOOL BCMenu::AppendMenuW(UINT flags, UINT_PTR id, const WCHAR* text, CImageList* list, int index)
{
    return AppendODMenuW(text, flags, id, list, index);
}

BOOL BCMenu::AppendMenuW(UINT flags, UINT_PTR id, const WCHAR* text, int iconResource)
{
    return AppendODMenuW(text, flags, id, iconResource);
}

BOOL BCMenu::AppendMenuW(UINT flags, UINT_PTR id, const WCHAR* text, CBitmap* bitmap)
{
    if (!bitmap)
        return AppendODMenuW(text, flags, id, static_cast<CImageList*>(nullptr), 0);
    // The strip may be local because the record receives a copy of its image.
    CImageList strip;
    strip.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    strip.Add(bitmap, TransparentColour());
    return AppendODMenuW(text, flags, id, &strip, 0);
}

// Appends a new empty pop-up, which the caller may fill after this call. This menu owns it, so the
// caller must not delete it.
BCMenu* BCMenu::AppendODPopupMenuW(const WCHAR* text)
{
    BCMenu* popup = NewOwnedPopup();
    if (!popup)
        return nullptr;
    AppendODMenuW(text, MF_POPUP, reinterpret_cast<UINT_PTR>(popup->m_hMenu), -1);
    return popup;
}

BOOL BCMenu::InsertODMenuW(UINT pos, const WCHAR* text, UINT flags, UINT_PTR id, int iconResource)
{
    // Without MF_BYPOSITION `pos` is a command. It is searched through the whole tree, and the new
    // item goes before it in the menu that holds it; an unknown command gives FALSE.
    if (!(flags & MF_BYPOSITION)) {
        int at = -1;
        BCMenu* holder = FindMenuOption(static_cast<int>(pos), at);
        return holder ? holder->InsertODMenuW(static_cast<UINT>(at), text, flags | MF_BYPOSITION, id, iconResource) : FALSE;
    }
    // -1 means the end, so the call behaves like an append.
    if (pos == static_cast<UINT>(-1))
        pos = GetMenuItemCount();
    flags = NewItemFlags(flags, id, true);
    NoteNewItem(flags, id, static_cast<int>(pos));
    size_t index = pos;
    // The system menu can hold items in front of this menu's own, so position and record index
    // differ by GetMenuStart. With a start of 1, position 3 is record 2. The start is found by
    // comparing texts and must be read before the new item goes in.
    if ((flags & MF_POPUP) && m_TopLevelPlain) {
        const auto start = static_cast<UINT>(GetMenuStart());
        index = pos >= start ? pos - start : pos;
    }
    // Keeps the insertion point inside the list if the menu has more items than there are records.
    index = std::min(index, m_ItemList.size());
    auto* record = new BCMenuData; // NOLINT: owned by m_ItemList
    m_ItemList.insert(m_ItemList.begin() + static_cast<std::ptrdiff_t>(index), record);
    record->SetWideString(text);
    record->m_OwnImageId = record->m_ImageIndex = -1;
    ApplyResourceImage(record, id, iconResource, false);
    record->m_Flags = flags;
    record->m_Id = id;
    const BOOL result = ::InsertMenuW(m_hMenu, pos, flags, id, reinterpret_cast<const WCHAR*>(record));
    if (m_TopLevelPlain)
        RemoveTopLevelOwnerDraw();
    return result;
}

BOOL BCMenu::InsertODMenuW(UINT pos, const WCHAR* text, UINT flags, UINT_PTR id, CImageList* list, int index)
{
    if (!(flags & MF_BYPOSITION)) {
        int at = -1;
        BCMenu* holder = FindMenuOption(static_cast<int>(pos), at);
        return holder ? holder->InsertODMenuW(static_cast<UINT>(at), text, flags | MF_BYPOSITION, id, list, index) : FALSE;
    }
    if (pos == static_cast<UINT>(-1))
        pos = GetMenuItemCount();
    flags = NewItemFlags(flags, id, true);
    NoteNewItem(flags, id, static_cast<int>(pos));
    auto* record = new BCMenuData; // NOLINT: owned by m_ItemList
    m_ItemList.insert(m_ItemList.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(pos, m_ItemList.size())), record);
    record->SetWideString(text);
    delete record->m_OwnImages; // NOLINT
    record->m_OwnImages = nullptr;
    // A command that is already registered gets its image replaced, so other items with that
    // command show the new image too.
    if (list)
        record->m_GlobalImageIndex = AddToGlobalImageList(list, index, static_cast<int>(id));
    record->m_Flags = flags;
    record->m_Id = id;
    return ::InsertMenuW(m_hMenu, pos, flags, id, reinterpret_cast<const WCHAR*>(record));
}

BOOL BCMenu::InsertMenuW(UINT pos, UINT flags, UINT_PTR id, const WCHAR* text, int iconResource)
{
    return InsertODMenuW(pos, text, flags, id, iconResource);
}

BOOL BCMenu::InsertMenuW(UINT pos, UINT flags, UINT_PTR id, const WCHAR* text, CImageList* list, int index)
{
    return InsertODMenuW(pos, text, flags, id, list, index);
}

BOOL BCMenu::InsertMenuW(UINT pos, UINT flags, UINT_PTR id, const WCHAR* text, CBitmap* bitmap)
{
    if (!bitmap)
        return InsertODMenuW(pos, text, flags, id, static_cast<CImageList*>(nullptr), 0);
    CImageList strip;
    strip.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    strip.Add(bitmap, TransparentColour());
    return InsertODMenuW(pos, text, flags, id, &strip, 0);
}

// ---- changing items -----------------------------------------------------------------------------

BOOL BCMenu::ModifyEveryOccurrence(const WCHAR* text, UINT id, const std::function<void(BCMenuData*)>& image)
{
    // Brings one record up to date. A null text keeps the old one. MF_BYPOSITION is removed
    // because the system calls below add the mode they need; MF_BYCOMMAND is 0 and could not
    // cancel a stored position flag.
    const auto apply = [&](BCMenuData* record) {
        if (text)
            record->SetWideString(text);
        record->m_OwnImageId = record->m_ImageIndex = -1;
        image(record);
        record->m_Flags = (record->m_Flags & ~MF_BYPOSITION) | MF_OWNERDRAW;
        record->m_Id = id;
    };
    // Each pair of menu and position is a place already handled. The search skips these places,
    // which is what moves the loop on and ends it.
    std::vector<BCMenu*> menus;
    std::vector<int> positions;
    int pos = -1;
    BCMenu* holder = FindMenuOption(static_cast<int>(id), pos);
    if (!holder) {
        auto* record = new BCMenuData; // NOLINT: owned by m_ItemList
        m_ItemList.push_back(record);
        apply(record);
        return ::ModifyMenuW(m_hMenu, id, MF_BYCOMMAND | record->m_Flags, id, reinterpret_cast<const WCHAR*>(record));
    }
    BOOL result = FALSE;
    while (holder) {
        menus.push_back(holder);
        positions.push_back(pos);
        // An item beyond the record list is noted as visited but not changed.
        if (pos >= 0 && pos < static_cast<int>(holder->m_ItemList.size())) {
            BCMenuData* record = holder->m_ItemList[static_cast<size_t>(pos)];
            apply(record);
            // Each occurrence keeps its own record as item data, so that no item ever points
            // at a record another menu may free.
            result = ::ModifyMenuW(holder->m_hMenu, static_cast<UINT>(pos), MF_BYPOSITION | record->m_Flags, id,
                reinterpret_cast<const WCHAR*>(record));
        }
        // The search starts again from this menu each time. The value returned at the end is that
        // of the last item changed.
        holder = FindAnotherMenuOption(static_cast<int>(id), pos, menus, positions);
    }
    return result;
}

BOOL BCMenu::ModifyODMenuW(const WCHAR* text, UINT id, int iconResource)
{
    // True keeps the registered image when the new one cannot be added.
    return ModifyEveryOccurrence(text, id, [&](BCMenuData* record) { ApplyResourceImage(record, id, iconResource, true); });
}

BOOL BCMenu::ModifyODMenuW(const WCHAR* text, UINT id, CImageList* list, int index)
{
    // Without a list only the text and flags change, and the registry index stays.
    return ModifyEveryOccurrence(text, id, [&](BCMenuData* record) {
        if (!list)
            return;
        delete record->m_OwnImages; // NOLINT
        record->m_OwnImages = nullptr;
        record->m_GlobalImageIndex = AddToGlobalImageList(list, index, static_cast<int>(id));
    });
}

BOOL BCMenu::ModifyODMenuW(const WCHAR* text, UINT id, CBitmap* bitmap)
{
    if (!bitmap)
        return ModifyODMenuW(text, id, static_cast<CImageList*>(nullptr), 0);
    CImageList strip;
    strip.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    strip.Add(bitmap, TransparentColour());
    return ModifyODMenuW(text, id, &strip, 0);
}

// Gives the item a colour sample as its picture: a bordered rectangle of `size`, centred in the
// icon cell, or filling the cell if `size` is null.
BOOL BCMenu::ModifyODMenuW(const WCHAR* text, UINT id, COLORREF fill, COLORREF border, int hatch, CSize* size)
{
    MemoryDc dc;
    CBitmap bitmap;
    const CSize cell(m_IconWidth, m_IconHeight);
    ColorBitmap(&dc, bitmap, size ? *size : cell, cell, fill, border, hatch);
    return ModifyODMenuW(text, id, &bitmap);
}

// Loads a whole strip into the record's own list. Failure drops the list and resets both image
// fields, so callers must set those fields before this call.
void BCMenu::LoadOwnImages(BCMenuData* record, int bitmapResource)
{
    if (record->m_OwnImages)
        record->m_OwnImages->DeleteImageList();
    else
        record->m_OwnImages = new CImageList; // NOLINT: owned by the record
    record->m_OwnImages->Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    if (!AddBitmapToImageList(record->m_OwnImages, static_cast<UINT>(bitmapResource))) {
        delete record->m_OwnImages; // NOLINT
        record->m_OwnImages = nullptr;
        record->m_OwnImageId = record->m_ImageIndex = -1;
    }
}

// Changes the first item whose text equals `itemText`, in this menu or a pop-up below it. No
// system call follows, because an owner-drawn item already points at the record.
BOOL BCMenu::ModifyODMenuW(const WCHAR* newText, const WCHAR* itemText, int bitmapResource)
{
    BCMenuData* record = FindMenuOption(itemText);
    if (!record)
        return FALSE;
    if (newText)
        record->SetWideString(newText);
    record->m_OwnImageId = bitmapResource;
    record->m_ImageIndex = -1;
    if (bitmapResource >= 0) {
        record->m_ImageIndex = 0;
        LoadOwnImages(record, bitmapResource);
    }
    return TRUE;
}

// ---- removing items -----------------------------------------------------------------------------

BOOL BCMenu::RemoveOrDelete(UINT item, UINT flags, bool destroy)
{
    // A command is first resolved to the menu and position that hold it. If it is not found, the
    // base class handles the call and no record is touched.
    if (!(flags & MF_BYPOSITION)) {
        int pos = -1;
        if (BCMenu* holder = FindMenuOption(static_cast<int>(item), pos))
            return holder->RemoveOrDelete(static_cast<UINT>(pos), MF_BYPOSITION, destroy);
        return destroy ? CMenu::DeleteMenu(item, flags) : CMenu::RemoveMenu(item, flags);
    }
    const UINT state = ::GetMenuState(m_hMenu, item, MF_BYPOSITION);
    if (state != static_cast<UINT>(-1)) {
        // For a pop-up the state carries the number of its items in the second byte, so one with 8
        // items has the bit 0x800, which is MF_SEPARATOR. Testing MF_POPUP first keeps it from
        // being taken for a separator.
        if ((state & MF_POPUP) || !(state & MF_SEPARATOR)) {
            if (const HMENU sub = ::GetSubMenu(m_hMenu, static_cast<int>(item))) {
                for (auto it = m_SubMenuList.rbegin(); it != m_SubMenuList.rend();) {
                    if (*it == sub) {
                        EraseAll(m_AllSubMenus, sub);
                        // next(it).base() is the forward iterator to the element that `it` names.
                        // The reverse iterator made from erase's result goes on with the element
                        // before it.
                        it = decltype(it)(m_SubMenuList.erase(std::next(it).base()));
                    } else {
                        ++it;
                    }
                }
                BCMenu* popup = AsBCMenu(sub);
                // Emptied from the last item to the first, so that the positions still to come do
                // not shift.
                if (popup)
                    for (int i = static_cast<int>(popup->GetMenuItemCount()) - 1; i >= 0; --i)
                        popup->RemoveOrDelete(static_cast<UINT>(i), MF_BYPOSITION, destroy);
                for (auto it = m_ItemList.rbegin(); it != m_ItemList.rend(); ++it) {
                    // A pop-up's record carries the menu handle as its id.
                    if ((*it)->m_Id == reinterpret_cast<UINT_PTR>(sub)) {
                        FreeRecord(*it);
                        m_ItemList.erase(std::next(it).base());
                        break;
                    }
                }
                // Happens for RemoveMenu as well as DeleteMenu: a pop-up owned by this menu is
                // gone after either call, and pointers to it must not be used again.
                if (popup)
                    DeleteOwnedPopup(popup);
            } else {
                const UINT command = ::GetMenuItemID(m_hMenu, static_cast<int>(item));
                const auto it = std::find_if(m_ItemList.begin(), m_ItemList.end(), [command](const BCMenuData* r) { return r->m_Id == command; });
                if (it != m_ItemList.end()) {
                    FreeRecord(*it);
                    m_ItemList.erase(it);
                }
            }
        } else if (item < m_ItemList.size()) {
            BCMenuData* record = m_ItemList[item];
            if (!destroy || !record->m_Text || !*record->m_Text) {
                FreeRecord(record);
                m_ItemList.erase(m_ItemList.begin() + item);
            }
        }
    }
    return destroy ? ::DeleteMenu(m_hMenu, item, MF_BYPOSITION) : ::RemoveMenu(m_hMenu, item, MF_BYPOSITION);
}

BOOL BCMenu::RemoveMenu(UINT item, UINT flags) { return RemoveOrDelete(item, flags, false); }
BOOL BCMenu::DeleteMenu(UINT item, UINT flags) { return RemoveOrDelete(item, flags, true); }

int BCMenu::RemoveOrDelete(const WCHAR* text, BC_Seperator mode, bool destroy)
{
    // Looks at this level's records alone, so unlike removal by command this does not reach into
    // pop-ups.
    const int found = GetMenuPosition(text);
    if (found == -1)
        return -1;
    const auto pos = static_cast<UINT>(found);
    RemoveOrDelete(pos, MF_BYPOSITION, destroy);
    // HEAD and TAIL both take the item before the found one. For BOTH, with the item at 3, its
    // successor has moved from 4 to 3; removing 2 takes the predecessor and moves the successor to
    // 2, where the second call takes it. The first item of a menu has no neighbour removed.
    if (found > 0) {
        if (mode == BCMENU_HEAD || mode == BCMENU_TAIL)
            RemoveOrDelete(pos - 1, MF_BYPOSITION, destroy);
        else if (mode == BCMENU_BOTH) {
            RemoveOrDelete(pos - 1, MF_BYPOSITION, destroy);
            RemoveOrDelete(pos - 1, MF_BYPOSITION, destroy);
        }
    }
    return found;
}

int BCMenu::RemoveMenu(const WCHAR* text, BC_Seperator mode) { return RemoveOrDelete(text, mode, false); }
int BCMenu::DeleteMenu(const WCHAR* text, BC_Seperator mode) { return RemoveOrDelete(text, mode, true); }

// ---- texts and sub-menus ------------------------------------------------------------------------

BOOL BCMenu::GetMenuText(UINT item, CString& text, UINT flags)
{
    if (!(flags & MF_BYPOSITION)) {
        int pos = -1;
        BCMenu* holder = FindMenuOption(static_cast<int>(item), pos);
        return holder ? holder->GetMenuText(static_cast<UINT>(pos), text, MF_BYPOSITION) : FALSE;
    }
    if (item >= m_ItemList.size())
        return FALSE;
    // The text comes from the record, since the system holds a record pointer rather than a string
    // for an owner-drawn item.
    text = m_ItemList[item]->GetString();
    return TRUE;
}

BOOL BCMenu::SetMenuText(UINT item, CString text, UINT flags)
{
    if (!(flags & MF_BYPOSITION)) {
        int pos = -1;
        BCMenu* holder = FindMenuOption(static_cast<int>(item), pos);
        return holder ? holder->SetMenuText(static_cast<UINT>(pos), text, MF_BYPOSITION) : FALSE;
    }
    if (item >= m_ItemList.size())
        return FALSE;
    m_ItemList[item]->SetWideString(text);
    return TRUE;
}

CMenu* BCMenu::GetSubMenu(int pos) { return CMenu::GetSubMenu(pos); }

CMenu* BCMenu::GetSubMenu(const WCHAR* text)
{
    const std::u16string wanted = TextOf(text);
    const int count = static_cast<int>(GetMenuItemCount());
    // Compares the strings the system holds, on this level only. GetSubBCMenu compares the
    // records' texts and also searches below.
    for (int i = 0; i < count; ++i)
        if (MenuString(m_hMenu, static_cast<UINT>(i)) == wanted)
            return CMenu::GetSubMenu(i);
    return nullptr;
}

BCMenu* BCMenu::GetSubBCMenu(const WCHAR* text)
{
    const BCMenuData* record = FindMenuOption(text);
    // For a pop-up the record's id is its menu handle.
    return record ? AsBCMenu(reinterpret_cast<HMENU>(record->m_Id)) : nullptr;
}

// Returns the index of the first record with this text. A level that has nothing but pop-ups gives
// -1 even if one of them has the text, so removing by text does nothing there.
int BCMenu::GetMenuPosition(const WCHAR* text)
{
    const UINT count = GetMenuItemCount();
    bool anyCommand = false;
    for (UINT i = 0; i < count && !anyCommand; ++i)
        anyCommand = !(::GetMenuState(m_hMenu, i, MF_BYPOSITION) & MF_POPUP);
    if (!anyCommand)
        return -1;
    for (size_t i = 0; i < m_ItemList.size(); ++i)
        if (SameText(m_ItemList[i]->m_Text, text))
            return static_cast<int>(i);
    return -1;
}

// ---- finding ------------------------------------------------------------------------------------

BCMenuData* BCMenu::NewODMenu(UINT pos, UINT flags, UINT_PTR id, const CString& text)
{
    // The flags must contain MF_BYPOSITION, as the callers ensure, because `pos` is a position.
    auto* record = new BCMenuData; // NOLINT: collected into m_ItemList by the caller
    record->SetWideString(text);
    record->m_Flags = flags;
    record->m_Id = id;
    if (flags & MF_OWNERDRAW)
        ::ModifyMenuW(m_hMenu, pos, flags, id, reinterpret_cast<const WCHAR*>(record));
    else
        ::ModifyMenuW(m_hMenu, pos, flags, id, text);
    return record;
}

// Looks through this menu's records and then in the pop-up that holds the command. The test
// against `this` stops an endless recursion when the item is in this menu but has no record.
BCMenuData* BCMenu::FindMenuItem(UINT_PTR id)
{
    for (BCMenuData* record : m_ItemList)
        if (record->m_Id == id)
            return record;
    int pos = -1;
    BCMenu* holder = FindMenuOption(static_cast<int>(id), pos);
    return holder && holder != this ? holder->FindMenuItem(id) : nullptr;
}

// Hands out each record once per synchronisation by marking it. Separators share the id 0, so
// without the mark two of them would get the same record. The marks must have been cleared by
// InitializeMenuList.
BCMenuData* BCMenu::FindMenuList(UINT_PTR id)
{
    for (BCMenuData* record : m_ItemList)
        if (record->m_Id == id && !record->m_Synced) {
            record->m_Synced = TRUE;
            return record;
        }
    return nullptr;
}

BCMenu* BCMenu::FindMenuOption(int id, int& pos)
{
    std::vector<BCMenu*> noMenus;
    std::vector<int> noPositions;
    return FindAnotherMenuOption(id, pos, noMenus, noPositions);
}

// Searches depth first, in menu order, for the next place of the command that is not in the
// visited lists. A BCMenu pop-up is searched rather than compared. On failure it returns null and
// sets `pos` to -1.
BCMenu* BCMenu::FindAnotherMenuOption(int id, int& pos, std::vector<BCMenu*>& menus, std::vector<int>& positions)
{
    const int count = static_cast<int>(GetMenuItemCount());
    for (int i = 0; i < count; ++i) {
        if (BCMenu* popup = AsBCMenu(::GetSubMenu(m_hMenu, i))) {
            if (BCMenu* found = popup->FindAnotherMenuOption(id, pos, menus, positions))
                return found;
            continue;
        }
        if (static_cast<int>(::GetMenuItemID(m_hMenu, i)) != id)
            continue;
        bool visited = false;
        for (size_t k = 0; k < menus.size() && k < positions.size() && !visited; ++k)
            visited = menus[k] == this && positions[k] == i;
        if (!visited) {
            pos = i;
            return this;
        }
    }
    pos = -1;
    return nullptr;
}

// A match inside a pop-up that stands before this level's first command wins over one on this
// level. The text must match exactly, including any ampersand, tab and padding.
BCMenuData* BCMenu::FindMenuOption(const WCHAR* text)
{
    const int count = static_cast<int>(GetMenuItemCount());
    for (int i = 0; i < count; ++i) {
        if (BCMenu* popup = AsBCMenu(::GetSubMenu(m_hMenu, i))) {
            if (BCMenuData* found = popup->FindMenuOption(text))
                return found;
            continue;
        }
        for (BCMenuData* record : m_ItemList)
            if (SameText(record->m_Text, text))
                return record;
    }
    // A level made of pop-ups only (a loaded menu's top level) must still find its own items.
    for (BCMenuData* record : m_ItemList)
        if (SameText(record->m_Text, text))
            return record;
    return nullptr;
}

// ---- resynchronising ----------------------------------------------------------------------------

void BCMenu::InitializeMenuList(int value)
{
    for (BCMenuData* record : m_ItemList)
        record->m_Synced = value;
}

void BCMenu::DeleteMenuList()
{
    // Frees the records whose items were not met during synchronisation; run without fresh marks
    // it would throw away live ones.
    std::vector<BCMenuData*> kept;
    for (BCMenuData* record : m_ItemList) {
        if (record->m_Synced)
            kept.push_back(record);
        else
            FreeRecord(record);
    }
    m_ItemList = std::move(kept);
}

// Walks the menu as the system holds it and pairs each item with an unclaimed record of the same
// id, or makes a new record. An item that other code put at position 0 thus gets a record at index
// 0, and the rest move up with their pictures and texts kept.
void BCMenu::SynchronizeMenu()
{
    InitializeMenuList(FALSE);
    std::vector<BCMenuData*> collected;
    const UINT count = GetMenuItemCount();
    for (UINT pos = 0; pos < count; ++pos) {
        const UINT state = ::GetMenuState(m_hMenu, pos, MF_BYPOSITION);
        const std::u16string text = MenuString(m_hMenu, pos);
        BCMenuData* record = nullptr;
        if (state & MF_POPUP) {
            const auto handle = reinterpret_cast<UINT_PTR>(::GetSubMenu(m_hMenu, static_cast<int>(pos)));
            record = FindMenuList(handle);
            if (record) {
                // The system may return no string for an owner-drawn item, so an empty one does
                // not overwrite the record's text.
                if (!text.empty())
                    record->SetWideString(text.c_str());
            } else {
                // The mask drops the item count that the state carries for a pop-up: with 12 items
                // it is 0x0C10, of which 0x10 is MF_POPUP.
                record = NewODMenu(pos, ((state & 0xFF) & ~MF_POPUP) | MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP, handle, CString(text));
            }
        } else if (state & MF_SEPARATOR) {
            // Separators are matched in order, the first one found taking the first unclaimed
            // record with id 0.
            record = FindMenuList(0);
            if (record)
                ::ModifyMenuW(m_hMenu, pos, record->m_Flags | MF_BYPOSITION, 0, reinterpret_cast<const WCHAR*>(record));
            else
                record = NewODMenu(pos, state | MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0, CString());
        } else {
            const UINT command = ::GetMenuItemID(m_hMenu, static_cast<int>(pos));
            record = FindMenuList(command);
            if (record) {
                record->m_Flags = state | MF_BYPOSITION | MF_OWNERDRAW;
                if (!text.empty())
                    record->SetWideString(text.c_str());
                ::ModifyMenuW(m_hMenu, pos, record->m_Flags, command, reinterpret_cast<const WCHAR*>(record));
            } else {
                record = NewODMenu(pos, state | MF_BYPOSITION | MF_OWNERDRAW, command, CString(text));
            }
        }
        record->m_Synced = TRUE;
        collected.push_back(record);
    }
    // records of items that are gone; the collected ones are all marked
    DeleteMenuList();
    // Both lists point to the same surviving records, so this assignment frees nothing. List index
    // and menu position agree again.
    m_ItemList = std::move(collected);
}

// ---- keyboard -----------------------------------------------------------------------------------

LRESULT BCMenu::FindKeyboardShortcut(UINT ch, UINT flags, CMenu* menu)
{
    // Answers a typed menu character. The high word 2 tells the system to execute the item whose
    // position is in the low word; 0 means no match.
    auto* bc = dynamic_cast<BCMenu*>(menu);
    if (!bc || !(flags & MF_POPUP))
        return 0;
    // 'O' becomes "&o", which is found in the lower-cased "&open". At position 1 the result is
    // 0x20001. The first matching item wins.
    CString key(u'&');
    key += static_cast<WCHAR>(ch);
    key.MakeLower();
    // Only a difference in number triggers the synchronisation, since the loop below needs records
    // that line up with the items.
    if (bc->GetMenuItemCount() != bc->m_ItemList.size())
        bc->SynchronizeMenu();
    const UINT count = bc->GetMenuItemCount();
    for (UINT pos = 0; pos < count && pos < bc->m_ItemList.size(); ++pos) {
        CString text = bc->m_ItemList[pos]->GetString();
        text.MakeLower();
        if (text.Find(key) >= 0)
            return (static_cast<LRESULT>(2) << 16) + static_cast<LRESULT>(pos);
    }
    return 0;
}

// ---- loading from a menu resource ---------------------------------------------------------------

namespace {

/** One item of a menu template. */
struct TemplateItem {
    UINT flags = 0; //< the option word without the end mark
    bool last = false;
    // Stays 0 for a pop-up, whose template entry has no command.
    UINT id = 0;
    std::u16string text;
};

/** Reads a menu template: a 4-byte header whose second word is the offset of the items from its
 *  end, then items until the top level's last one. Nothing outside the `size` bytes is read;
 *  a template that ends before its top level is closed gives nothing. */
std::optional<std::vector<TemplateItem>> ParseMenuTemplate(const std::uint8_t* bytes, size_t size)
{
    // Joins two bytes with the low one first; each caller checks the bounds beforehand.
    const auto read16 = [bytes](size_t at) { return static_cast<UINT>(bytes[at] | bytes[at + 1] << 8); };
    if (!bytes || size < 4)
        return std::nullopt;
    size_t at = 4 + read16(2);
    std::vector<TemplateItem> items;
    // A pop-up can be its level's last item, yet that level closes only when the pop-up has. For a
    // bar with a last pop-up holding Open and Exit: the pop-up marks the bar and opens a level,
    // Exit marks that level, and the loop below then removes both, which ends the parse.
    std::vector<bool> open{false}; // per level: its last item has been read
    while (!open.empty()) {
        if (at + 2 > size)
            return std::nullopt;
        TemplateItem item;
        const UINT option = read16(at);
        at += 2;
        item.flags = option & ~MF_END;
        item.last = (option & MF_END) != 0;
        if (!(option & MF_POPUP)) {
            if (at + 2 > size)
                return std::nullopt;
            item.id = read16(at);
            at += 2;
        }
        for (;;) {
            if (at + 2 > size)
                return std::nullopt;
            const auto ch = static_cast<char16_t>(read16(at));
            at += 2;
            if (ch == 0)
                break;
            item.text += ch;
        }
        items.push_back(item);
        if (item.flags & MF_POPUP) {
            if (item.last)
                open.back() = true;
            open.push_back(false);
        } else {
            if (item.last)
                open.back() = true;
            while (!open.empty() && open.back())
                open.pop_back();
        }
    }
    return items;
}

} // namespace

BOOL BCMenu::LoadMenuW(int id) { return LoadMenuW(MAKEINTRESOURCEW(static_cast<UINT>(id))); }

BOOL BCMenu::LoadMenuW(const WCHAR* name)
{
    const HINSTANCE module = AfxFindResourceHandle(name, RT_MENU);
    const HRSRC resource = FindResourceW(module, name, RT_MENU);
    if (!resource)
        return FALSE;
    const void* bytes = LockResource(LoadResource(module, resource));
    if (!bytes)
        return FALSE;
    // The whole template is read before anything changes: a malformed one leaves the menu as it was.
    const auto items = ParseMenuTemplate(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, resource));
    if (!items)
        return FALSE;
    DestroyMenu();
    if (!CreateMenu())
        return FALSE;

    // Follows the same nesting as the parser: `levels` holds the menus being filled and `ends`
    // tells which have had their last item.
    std::vector<BCMenu*> levels{this};
    std::vector<bool> ends{false};
    for (const TemplateItem& item : *items) {
        BCMenu* level = levels.back();
        if (item.flags & MF_POPUP) {
            if (item.last)
                ends.back() = true;
            // The pop-up is attached while it is empty and filled by the items that follow.
            BCMenu* popup = level->NewOwnedPopup();
            if (!popup)
                return FALSE;
            level->AppendODMenuW(item.text.c_str(), item.flags, reinterpret_cast<UINT_PTR>(popup->m_hMenu), -1);
            levels.push_back(popup);
            ends.push_back(false);
            continue;
        }
        // A separator stands in the template with the command 0, which the append turns into a
        // real separator.
        level->AppendODMenuW(item.text.c_str(), item.flags, item.id, -1);
        if (item.last)
            ends.back() = true;
        while (!levels.empty() && ends.back()) {
            // Padding needs the widest label of the level, so it waits until the level is
            // complete.
            levels.back()->InsertSpaces();
            levels.pop_back();
            ends.pop_back();
        }
    }

    const UINT count = GetMenuItemCount();
    for (UINT pos = 0; pos < count && pos < m_ItemList.size(); ++pos) {
        // The top level was built owner-drawn like the rest. Here its items are given plain
        // strings, so that the system draws the menu bar itself.
        BCMenuData* record = m_ItemList[pos];
        if (const HMENU popup = ::GetSubMenu(m_hMenu, static_cast<int>(pos))) {
            record->m_Flags = MF_BYPOSITION | MF_POPUP;
            ::ModifyMenuW(m_hMenu, pos, record->m_Flags, reinterpret_cast<UINT_PTR>(popup), record->m_Text);
        } else {
            record->m_Flags = MF_BYPOSITION;
            ::ModifyMenuW(m_hMenu, pos, record->m_Flags, record->m_Id, record->m_Text);
        }
    }
    // From now on the icon-resource forms of append and insert call RemoveTopLevelOwnerDraw.
    m_TopLevelPlain = TRUE;
    return TRUE;
}

// Pads the label before each tab with spaces so that the shortcuts line up. With 8 pixels per
// character and the labels Cut and Paste, the target is "Paste " at 48, so Cut gets three spaces
// and Paste one. The padding becomes part of the record's text, and later searches by text have to
// include it.
void BCMenu::InsertSpaces()
{
    CFont font;
    nimbra::menu::CreateMenuFont(font);
    nimbra::menu::MeasuringDC dc;
    const nimbra::menu::SelectedFont selected(dc.get(), font);
    const auto width = [&dc](const std::u16string& text) {
        return dc.get()->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    };
    const UINT count = std::min<UINT>(GetMenuItemCount(), static_cast<UINT>(m_ItemList.size()));
    int widest = -1;
    for (UINT pos = 0; pos < count; ++pos)
        widest = std::max(widest, width(nimbra::menu::SplitMenuText(TextOf(m_ItemList[pos]->m_Text)).label + u' '));
    for (UINT pos = 0; pos < count; ++pos) {
        const std::u16string text = TextOf(m_ItemList[pos]->m_Text);
        const size_t tab = text.find(u'\t');
        if (tab == std::u16string::npos)
            continue;
        std::u16string label = text.substr(0, tab);
        // a font whose space has no width must not hold the loop forever
        for (size_t added = 0; width(label) < widest && added < kMaxMenuString; ++added)
            label += u' ';
        label += text.substr(tab);
        m_ItemList[pos]->SetWideString(label.c_str());
    }
}

// Finds how many positions this menu's items are shifted in a loaded top level. The first system
// string that equals the text of record j, at position pos, gives pos - j: record 0 at position 1
// means a start of 1. Without a match it is 0.
int BCMenu::GetMenuStart()
{
    if (!m_TopLevelPlain)
        return 0;
    const UINT count = GetMenuItemCount();
    for (UINT pos = 0; pos < count; ++pos) {
        const std::u16string text = MenuString(m_hMenu, pos);
        if (text.empty())
            continue;
        for (size_t j = 0; j < m_ItemList.size(); ++j)
            if (SameText(m_ItemList[j]->m_Text, text.c_str()))
                return pos >= j ? static_cast<int>(pos - j) : 0;
    }
    return 0;
}

// Turns this menu's top-level pop-ups back into plain text items. Commands on that level are
// skipped and stay owner-drawn.
void BCMenu::RemoveTopLevelOwnerDraw()
{
    const auto start = static_cast<UINT>(GetMenuStart());
    const UINT count = GetMenuItemCount();
    for (UINT i = 0; start + i < count && i < m_ItemList.size(); ++i) {
        const HMENU popup = ::GetSubMenu(m_hMenu, static_cast<int>(start + i));
        if (!popup)
            continue;
        m_ItemList[i]->m_Flags = MF_BYPOSITION | MF_POPUP;
        ::ModifyMenuW(m_hMenu, start + i, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), m_ItemList[i]->m_Text);
    }
}

// ---- toolbars -----------------------------------------------------------------------------------

namespace {

/** The framework's toolbar plus the image size its resource gave. */
class BCMenuToolBar : public CToolBar {
public:
    BOOL LoadToolBar(const WCHAR* name) override
    {
        wq::mfc::ToolBarResource resource;
        // The sizes are stored after both loads have succeeded, so a failed load leaves them
        // unchanged.
        if (!wq::mfc::LoadToolBarResource(name, resource) || !CToolBar::LoadToolBar(name))
            return FALSE;
        m_iconX = resource.imageWidth;
        m_iconY = resource.imageHeight;
        return TRUE;
    }
    using CToolBar::LoadToolBar;

    int m_iconX = 0;
    int m_iconY = 0;
};

} // namespace

// Gives commands that are present in the menu the pictures of their toolbar buttons. The toolbar's
// number is also used as the number of the bitmap with the images.
BOOL BCMenu::LoadToolbar(UINT toolbarId)
{
    // The toolbar only reads its resources here; it needs no window.
    BCMenuToolBar bar;
    if (!bar.LoadToolBar(toolbarId))
        return FALSE;
    // The icon size only grows here: after a toolbar with 24-pixel images, one with 16 leaves it
    // at 24.
    m_IconWidth = std::max(m_IconWidth, bar.m_iconX);
    m_IconHeight = std::max(m_IconHeight, bar.m_iconY);
    CImageList strip;
    strip.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    if (!AddBitmapToImageList(&strip, toolbarId))
        return FALSE;
    for (int i = 0; i < bar.GetCount(); ++i) {
        UINT command = 0, style = 0;
        int image = 0;
        bar.GetButtonInfo(i, command, style, image);
        // Toolbar separators have the command 0, and a state of -1 means that the menu has no such
        // command.
        if (command == 0 || ::GetMenuState(m_hMenu, command, MF_BYCOMMAND) == static_cast<UINT>(-1))
            continue;
        // The button's own image index; a separator before the first button must not shift it.
        ModifyODMenuW(nullptr, command, &strip, image);
    }
    return TRUE;
}

// Goes on after a failure and reports it at the end. A null array loads nothing and gives TRUE.
BOOL BCMenu::LoadToolbars(const UINT* ids, int count)
{
    BOOL all = TRUE;
    for (int i = 0; ids && i < count; ++i)
        if (!LoadToolbar(ids[i]))
            all = FALSE;
    return all;
}

// Writes `index` only for an image above 0, so the caller must start it at 0. TRUE means that the
// button exists, even if the index was not written.
BOOL BCMenu::LoadFromToolBar(UINT id, UINT toolbarId, int& index)
{
    CToolBar bar;
    if (!bar.LoadToolBar(toolbarId))
        return FALSE;
    const int button = bar.CommandToIndex(id);
    if (button < 0)
        return FALSE;
    UINT command = 0, style = 0;
    int image = 0;
    bar.GetButtonInfo(button, command, style, image);
    if (image > 0)
        index = image;
    return TRUE;
}

void BCMenu::AddFromToolBar(CToolBar* bar, int bitmapResource)
{
    if (!bar)
        return;
    for (int i = 0; i < bar->GetCount(); ++i) {
        UINT command = 0, style = 0;
        int image = 0;
        bar->GetButtonInfo(i, command, style, image);
        if (command == 0 || ::GetMenuState(m_hMenu, command, MF_BYCOMMAND) == static_cast<UINT>(-1))
            continue;
        // The record may belong to a pop-up, since FindMenuItem also searches below this menu.
        BCMenuData* record = FindMenuItem(command);
        if (!record) {
            record = new BCMenuData; // NOLINT: owned by m_ItemList
            m_ItemList.push_back(record);
        }
        record->m_OwnImageId = bitmapResource;
        record->m_Id = command;
        record->m_Flags = MF_OWNERDRAW;
        // The whole strip is loaded into the record's own list, so the button's image number can
        // be used as it is. LoadOwnImages comes last because it resets these fields if the bitmap
        // does not load.
        record->m_ImageIndex = image;
        LoadOwnImages(record, bitmapResource);
        ::ModifyMenuW(m_hMenu, command, MF_BYCOMMAND | MF_OWNERDRAW, command, reinterpret_cast<const WCHAR*>(record));
    }
}

void BCMenu::LoadCheckmarkBitmap(int unselectedId, int selectedId)
{
    if (unselectedId <= 0 || selectedId <= 0)
        return;
    m_UnselectedCheckId = unselectedId;
    m_SelectedCheckId = selectedId;
    // A list shared with the parent menu is the parent's: this menu makes its own.
    if (m_CheckImagesShared || !m_CheckImages) {
        m_CheckImages = new CImageList; // NOLINT: owned by the menu
        m_CheckImagesShared = FALSE;
    } else {
        m_CheckImages->DeleteImageList();
    }
    m_CheckImages->Create(m_IconWidth, m_IconHeight, ILC_MASK, 2, 1);
    // Plain images only: the selected mark must be image 1 whatever the 3D setting.
    const BOOL saved = xp_draw_3D_bitmaps;
    // The flag is class-wide, so it is put back whether or not the bitmaps load.
    xp_draw_3D_bitmaps = FALSE;
    const bool ok = AddBitmapToImageList(m_CheckImages, static_cast<UINT>(unselectedId))
        && AddBitmapToImageList(m_CheckImages, static_cast<UINT>(selectedId));
    xp_draw_3D_bitmaps = saved;
    // Both marks are needed; with one missing the menu keeps no list at all.
    if (!ok) {
        delete m_CheckImages; // NOLINT
        m_CheckImages = nullptr;
    }
}

// ---- the shared image registry ------------------------------------------------------------------

int BCMenu::GlobalImageListOffset(int id)
{
    // With variants present the first entry is the normal image, as they are added after it.
    const auto it = std::find(m_AllImagesID.begin(), m_AllImagesID.end(), id);
    return it == m_AllImagesID.end() ? -1 : static_cast<int>(it - m_AllImagesID.begin());
}

// Tells whether the image is followed by its two variants. With the commands 7, 7, 7, 9, offset 0
// gives TRUE, offset 1 meets the 9, and offset 3 has no two entries after it.
BOOL BCMenu::CanDraw3DImageList(int offset)
{
    if (offset < 0 || static_cast<size_t>(offset) + 2 >= m_AllImagesID.size())
        return FALSE;
    const auto at = static_cast<size_t>(offset);
    return m_AllImagesID[at] == m_AllImagesID[at + 1] && m_AllImagesID[at] == m_AllImagesID[at + 2];
}

// Registers the image under the command and returns its index, or -1 if no icon can be taken from
// the list, in which case the registered images stay as they are. A known command is overwritten
// in place, so that indexes held by other records stay valid.
int BCMenu::AddToGlobalImageList(CImageList* list, int index, int id)
{
    // The first menu to register an image fixes the icon size of the shared list.
    if (!m_AllImages.GetSafeHandle())
        m_AllImages.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
    HICON icon = list ? list->ExtractIcon(index) : nullptr;
    if (!icon)
        return -1;
    const bool variants = IsLunaMenuStyle() && xp_draw_3D_bitmaps;
    CBitmap faded;
    CBitmap shadow;
    if (variants)
        MakeFadedAndShadow(list, index, faded, shadow);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // One identifier entry per image actually added keeps the two lists in step.
    const auto addTagged = [id](int added) {
        // New entries are filled with the command up to the image count: 3 entries and 4 images
        // after an Add append one.
        if (added >= 0)
            m_AllImagesID.resize(static_cast<size_t>(m_AllImages.GetImageCount()), id);
        return added;
    };
    int result = -1;
    const int found = GlobalImageListOffset(id);
    if (found == -1) {
        result = addTagged(m_AllImages.Add(icon));
        // The order normal, faded, shadow is what CanDraw3DImageList and the replacement below
        // count on.
        if (result >= 0 && variants) {
            addTagged(m_AllImages.Add(&faded, face));
            addTagged(m_AllImages.Add(&shadow, face));
        }
    } else {
        m_AllImages.Replace(found, icon);
        const auto at = static_cast<size_t>(found);
        // The next two slots are overwritten only if they belong to this command. An image
        // registered without variants stays alone, since adding them in the middle would shift the
        // later indexes.
        if (variants && at + 2 < m_AllImagesID.size() && m_AllImagesID[at + 1] == id && m_AllImagesID[at + 2] == id) {
            // Replace is given icons, so the two bitmaps go through a small list that turns them
            // into icons with the face colour transparent.
            CImageList work;
            work.Create(m_IconWidth, m_IconHeight, kColourWithMask, 1, 1);
            work.Add(&faded, face);
            work.Add(&shadow, face);
            for (int k = 0; k < 2; ++k) {
                if (HICON variant = work.ExtractIcon(k)) {
                    m_AllImages.Replace(found + 1 + k, variant);
                    ::DestroyIcon(variant);
                }
            }
        }
        result = found;
    }
    ::DestroyIcon(icon);
    return result;
}

// Renders the image twice, because each recolouring changes its bitmap in place.
void BCMenu::MakeFadedAndShadow(CImageList* list, int index, CBitmap& faded, CBitmap& shadow)
{
    MemoryDc dc;
    GetBitmapFromImageList(&dc, list, index, faded);
    GetFadedBitmap(faded);
    GetBitmapFromImageList(&dc, list, index, shadow);
    GetShadowBitmap(shadow);
}

// Appends the variants of image 0. In a list with one image they become images 1 and 2.
void BCMenu::AddFadedAndShadow(CImageList* list)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    CBitmap faded;
    CBitmap shadow;
    MakeFadedAndShadow(list, 0, faded, shadow);
    list->Add(&faded, face);
    list->Add(&shadow, face);
}

// Copies one image into `newList`, which must not have a system list yet. The new list takes the
// source's icon size rather than this menu's.
BOOL BCMenu::ImageListDuplicate(CImageList* list, int index, CImageList* newList)
{
    if (!list || !newList || index < 0)
        return FALSE;
    HICON icon = list->ExtractIcon(index);
    if (!icon)
        return FALSE;
    const CSize size = list->GetIconSize();
    newList->Create(size.cx, size.cy, kColourWithMask, 1, 1);
    newList->Add(icon);
    ::DestroyIcon(icon);
    if (IsLunaMenuStyle() && xp_draw_3D_bitmaps)
        AddFadedAndShadow(newList);
    return TRUE;
}

// Tries the system-coloured form first and the ordinary loader second. A strip wider than the
// list's cells is split: 64 pixels at a width of 16 give four images. Variants are added after
// these, so the indexes of the strip's images do not change.
BOOL BCMenu::AddBitmapToImageList(CImageList* list, UINT resourceId)
{
    if (!list)
        return FALSE;
    bool added = false;
    HBITMAP loaded = LoadSysColorBitmap(static_cast<int>(resourceId));
    if (!loaded) {
        const WCHAR* name = MAKEINTRESOURCEW(resourceId);
        loaded = LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    }
    if (loaded) {
        CBitmap bitmap;
        // The object takes over the handle and frees it at the end of the block; the list keeps
        // its own copy of the pixels.
        bitmap.Attach(loaded);
        added = list->Add(&bitmap, TransparentColour()) >= 0;
    }
    if (!added)
        return FALSE;
    if (IsLunaMenuStyle() && xp_draw_3D_bitmaps)
        AddFadedAndShadow(list);
    return TRUE;
}

// ---- image routines -----------------------------------------------------------------------------

BOOL BCMenu::GetBitmapFromImageList(CDC* dc, CImageList* list, int index, CBitmap& bitmap)
{
    HICON icon = list ? list->ExtractIcon(index) : nullptr;
    if (!icon)
        return FALSE;
    bitmap.DeleteObject();
    CDC memory;
    memory.CreateCompatibleDC(dc);
    bitmap.CreateCompatibleBitmap(dc, m_IconWidth, m_IconHeight);
    CBitmap* old = memory.SelectObject(&bitmap);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Transparent parts of the icon keep this colour. RecolourForeground takes it for background,
    // and the callers later pass it to Add as the mask colour, so the three places must agree.
    memory.FillSolidRect(0, 0, m_IconWidth, m_IconHeight, face);
    CBrush brush(face);
    ::DrawIconEx(memory.m_hDC, 0, 0, icon, m_IconWidth, m_IconHeight, 0, static_cast<HBRUSH>(brush.m_hObject), DI_NORMAL);
    // A bitmap can be selected into one device context at a time, so it has to be released here
    // before the recolouring selects it.
    memory.SelectObject(old);
    ::DestroyIcon(icon);
    return TRUE;
}

namespace {

/** Replaces every pixel of `bitmap` that differs from the button-face colour, as the device keeps
 *  it, by `recolour(pixel)`. */
template <typename Recolour>
void RecolourForeground(CBitmap& bitmap, Recolour recolour)
{
    BITMAP bm{};
    if (!bitmap.m_hObject || !bitmap.GetBitmap(&bm))
        return;
    // The face colour is drawn and read back, because a device with few colours may store a
    // rounded value and a direct comparison would then fail. The sample is at least 2 × 2 so that
    // the pixel (1, 1) exists.
    MemoryDc probe;
    CBitmap sample;
    sample.CreateCompatibleBitmap(&probe, std::max<int>(2, bm.bmWidth), std::max<int>(2, bm.bmHeight));
    CBitmap* oldProbe = probe.SelectObject(&sample);
    probe.FillSolidRect(0, 0, std::max<int>(2, bm.bmWidth), std::max<int>(2, bm.bmHeight), ::GetSysColor(COLOR_BTNFACE));
    const COLORREF background = probe.GetPixel(1, 1);
    probe.SelectObject(oldProbe);

    MemoryDc dc;
    CBitmap* old = dc.SelectObject(&bitmap);
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            const COLORREF pixel = dc.GetPixel(x, y);
            // Pixels of the picture that happen to have the face colour count as background too
            // and stay unchanged.
            if (pixel != background)
                dc.SetPixel(x, y, recolour(pixel));
        }
    dc.SelectObject(old);
}

} // namespace

void BCMenu::GetFadedBitmap(CBitmap& bitmap)
{
    RecolourForeground(bitmap, [](COLORREF pixel) { return LightenColor(pixel, 0.3); });
}

// Paints the foreground in one colour, which leaves a silhouette of the image. Outside the XP
// theme the system's shadow colour is lightened first.
void BCMenu::GetShadowBitmap(CBitmap& bitmap)
{
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (!IsWinXPLuna())
        shadow = LightenColor(shadow, 0.49);
    RecolourForeground(bitmap, [shadow](COLORREF) { return shadow; });
}

// Draws a bordered rectangle into a new bitmap of the cell's size. `hatch` -1 fills it solidly;
// other values draw the hatch lines in `fill` on the device context's background colour.
void BCMenu::ColorBitmap(CDC* dc, CBitmap& bitmap, CSize rectSize, CSize cellSize, COLORREF fill, COLORREF border, int hatch)
{
    bitmap.DeleteObject();
    CDC memory;
    memory.CreateCompatibleDC(dc);
    bitmap.CreateCompatibleBitmap(dc, cellSize.cx, cellSize.cy);
    CBitmap* old = memory.SelectObject(&bitmap);
    int x = 0;
    int y = 0;
    // A rectangle as large as the cell covers it, so the background is filled only when the sizes
    // differ. A 10 × 6 rectangle in a 16 × 16 cell starts at (3, 5).
    if (rectSize != cellSize) {
        memory.FillSolidRect(0, 0, cellSize.cx, cellSize.cy, ::GetSysColor(IsWinXPLuna() ? COLOR_BTNFACE : COLOR_MENU));
        x = (cellSize.cx - rectSize.cx) / 2;
        y = (cellSize.cy - rectSize.cy) / 2;
    }
    CPen pen(PS_SOLID, 1, border);
    CBrush brush;
    CBitmap pattern;
    if (hatch == -1) {
        brush.CreateSolidBrush(fill);
    } else {
        pattern.Attach(HatchPattern(hatch, fill, memory.GetBkColor()));
        brush.CreatePatternBrush(&pattern);
    }
    CPen* oldPen = memory.SelectObject(&pen);
    CBrush* oldBrush = memory.SelectObject(&brush);
    memory.Rectangle(x, y, x + rectSize.cx, y + rectSize.cy);
    // The pen, brush and bitmap are deselected before their objects are destroyed, and the caller
    // gets a bitmap that is free to be selected again.
    memory.SelectObject(oldBrush);
    memory.SelectObject(oldPen);
    memory.SelectObject(old);
}

// ---- narrow-text twins --------------------------------------------------------------------------

BOOL BCMenu::AppendODMenuA(const char* text, UINT flags, UINT_PTR id, CImageList* list, int index)
{
    // The narrow forms convert their text and forward. A null text stays null, so it keeps its
    // meaning in the wide form, such as leaving an item's text unchanged in ModifyODMenuW.
    return AppendODMenuW(Wide(text), flags, id, list, index);
}
BOOL BCMenu::AppendODMenuA(const char* text, UINT flags, UINT_PTR id, int iconResource)
{
    return AppendODMenuW(Wide(text), flags, id, iconResource);
}
BOOL BCMenu::AppendMenuA(UINT flags, UINT_PTR id, const char* text, CImageList* list, int index)
{
    return AppendMenuW(flags, id, Wide(text), list, index);
}
BOOL BCMenu::AppendMenuA(UINT flags, UINT_PTR id, const char* text, int iconResource)
{
    return AppendMenuW(flags, id, Wide(text), iconResource);
}
BOOL BCMenu::AppendMenuA(UINT flags, UINT_PTR id, const char* text, CBitmap* bitmap)
{
    return AppendMenuW(flags, id, Wide(text), bitmap);
}
BCMenu* BCMenu::AppendODPopupMenuA(const char* text) { return AppendODPopupMenuW(Wide(text)); }
BOOL BCMenu::InsertODMenuA(UINT pos, const char* text, UINT flags, UINT_PTR id, int iconResource)
{
    return InsertODMenuW(pos, Wide(text), flags, id, iconResource);
}
BOOL BCMenu::InsertODMenuA(UINT pos, const char* text, UINT flags, UINT_PTR id, CImageList* list, int index)
{
    return InsertODMenuW(pos, Wide(text), flags, id, list, index);
}
BOOL BCMenu::InsertMenuA(UINT pos, UINT flags, UINT_PTR id, const char* text, int iconResource)
{
    return InsertMenuW(pos, flags, id, Wide(text), iconResource);
}
BOOL BCMenu::InsertMenuA(UINT pos, UINT flags, UINT_PTR id, const char* text, CImageList* list, int index)
{
    return InsertMenuW(pos, flags, id, Wide(text), list, index);
}
BOOL BCMenu::InsertMenuA(UINT pos, UINT flags, UINT_PTR id, const char* text, CBitmap* bitmap)
{
    return InsertMenuW(pos, flags, id, Wide(text), bitmap);
}
BOOL BCMenu::ModifyODMenuA(const char* text, UINT id, int iconResource) { return ModifyODMenuW(Wide(text), id, iconResource); }
BOOL BCMenu::ModifyODMenuA(const char* text, UINT id, CImageList* list, int index)
{
    return ModifyODMenuW(Wide(text), id, list, index);
}
BOOL BCMenu::ModifyODMenuA(const char* text, UINT id, CBitmap* bitmap) { return ModifyODMenuW(Wide(text), id, bitmap); }
BOOL BCMenu::ModifyODMenuA(const char* text, UINT id, COLORREF fill, COLORREF border, int hatch, CSize* size)
{
    return ModifyODMenuW(Wide(text), id, fill, border, hatch, size);
}
BOOL BCMenu::ModifyODMenuA(const char* newText, const char* itemText, int bitmapResource)
{
    // Both converted texts live until the call has returned, and the new one is copied into the
    // record.
    return ModifyODMenuW(Wide(newText), Wide(itemText), bitmapResource);
}
// The cast names the wide overload explicitly among the methods that share this name.
int BCMenu::RemoveMenu(const char* text, BC_Seperator mode) { return RemoveMenu(static_cast<const WCHAR*>(Wide(text)), mode); }
int BCMenu::DeleteMenu(const char* text, BC_Seperator mode) { return DeleteMenu(static_cast<const WCHAR*>(Wide(text)), mode); }
int BCMenu::GetMenuPosition(const char* text) { return GetMenuPosition(static_cast<const WCHAR*>(Wide(text))); }
BCMenu* BCMenu::GetSubBCMenu(const char* text) { return GetSubBCMenu(static_cast<const WCHAR*>(Wide(text))); }
