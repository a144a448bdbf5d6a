#pragma once

// The library's owner-drawn menu. Every item is owner-drawn and carries a BCMenuData record
// (text, images, flags) that the menu owns; images come from the caller's image lists, from
// bitmap and toolbar resources, or from the process-wide list of images registered by command,
// so that one command shows the same picture in every menu. Items are drawn in a classic or a
// flat look. Thread: the GUI thread only; the class-wide registries have no lock.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Resource.h"

#include <functional>
#include <memory>
#include <vector>

class CToolBar;

/** One item's record: owned by its menu, freed with the item. */
class NIMBRA_API BCMenuData {
public:
    BCMenuData() = default;
    ~BCMenuData();
    BCMenuData(const BCMenuData&) = delete;
    BCMenuData& operator=(const BCMenuData&) = delete;

    /** Copies `text` (null: no text). */
    void SetWideString(const WCHAR* text);
    /** The text, or null when the record has none. */
    const WCHAR* GetWideString() const { return m_Text; }
    /** The text, empty when none. */
    CString GetString() const { return m_Text ? CString(m_Text) : CString(); }

    WCHAR* m_Text = nullptr;      //< owned; a tab separates the label from the shortcut
    int m_ImageIndex = -1;        //< image in m_OwnImages
    int m_GlobalImageIndex = -1;  //< image in BCMenu::m_AllImages
    int m_OwnImageId = -1;        //< 0 or more: the image is image m_ImageIndex of m_OwnImages
    UINT m_Flags = 0;             //< menu flags as last set through the menu (owner-drawn always)
    UINT_PTR m_Id = 0;            //< command; the pop-up's handle for a pop-up; 0 for a separator
    BOOL m_Synced = FALSE;        //< work mark of SynchronizeMenu
    CImageList* m_OwnImages = nullptr; //< owned
};

/** Separators taken along when removing or deleting by text. */
enum BC_Seperator { BCMENU_NONE = 0, BCMENU_HEAD = 1, BCMENU_TAIL = 2, BCMENU_BOTH = 3 };

class NIMBRA_API BCMenu : public CMenu {
public:
    BCMenu();
    ~BCMenu() override;

    // ---- owner-drawn items (drawing) -----------------------------------------------------------
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    void DrawItem_Win9xNT2000(LPDRAWITEMSTRUCT dis);
    void DrawItem_WinXP(LPDRAWITEMSTRUCT dis);

    // ---- loading and destroying ----------------------------------------------------------------
    virtual BOOL LoadMenuW(int id);
    virtual BOOL LoadMenuW(const WCHAR* name);
    virtual BOOL DestroyMenu();

    // ---- class-wide settings -------------------------------------------------------------------
    static void SetMenuDrawMode(UINT mode);
    static UINT GetMenuDrawMode();
    static void SetSelectDisableMode(BOOL mode);
    static BOOL GetSelectDisableMode();
    static void SetXPBitmap3D(BOOL on);
    static BOOL GetXPBitmap3D();
    static BOOL IsMenu(HMENU menu);
    static BOOL IsMenu(CMenu* menu);
    static void UpdateMenu(CMenu* menu);
    static LRESULT FindKeyboardShortcut(UINT ch, UINT flags, CMenu* menu);
    static COLORREF LightenColor(COLORREF colour, double f);
    static COLORREF DarkenColor(COLORREF colour, double f);
    static HBITMAP LoadSysColorBitmap(int resourceId);
    static BOOL IsNewShell();
    static BOOL IsWinXPLuna();
    static BOOL IsLunaMenuStyle();
    static BOOL IsWindowsClassicTheme();
    static int NumBitmapColors(const BITMAPINFOHEADER* header);

    // ---- settings of one menu ------------------------------------------------------------------
    void SetIconSize(int width, int height);
    void SetBitmapBackground(COLORREF colour);
    void UnSetBitmapBackground();
    void SetDisableOldStyle() { m_OldStyleDisabled = TRUE; }
    void UnSetDisableOldStyle() { m_OldStyleDisabled = FALSE; }
    BOOL GetDisableOldStyle() const { return m_OldStyleDisabled; }

    // ---- items ---------------------------------------------------------------------------------
    BOOL AppendODMenuW(const WCHAR* text, UINT flags, UINT_PTR id, CImageList* list, int index);
    BOOL AppendODMenuW(const WCHAR* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int iconResource = -1);
    BOOL AppendMenuW(UINT flags, UINT_PTR id, const WCHAR* text, CImageList* list, int index);
    BOOL AppendMenuW(UINT flags, UINT_PTR id = 0, const WCHAR* text = nullptr, int iconResource = -1);
    BOOL AppendMenuW(UINT flags, UINT_PTR id, const WCHAR* text, CBitmap* bitmap);
    BCMenu* AppendODPopupMenuW(const WCHAR* text);
    BOOL InsertODMenuW(UINT pos, const WCHAR* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int iconResource = -1);
    BOOL InsertODMenuW(UINT pos, const WCHAR* text, UINT flags, UINT_PTR id, CImageList* list, int index);
    BOOL InsertMenuW(UINT pos, UINT flags, UINT_PTR id = 0, const WCHAR* text = nullptr, int iconResource = -1);
    BOOL InsertMenuW(UINT pos, UINT flags, UINT_PTR id, const WCHAR* text, CImageList* list, int index);
    BOOL InsertMenuW(UINT pos, UINT flags, UINT_PTR id, const WCHAR* text, CBitmap* bitmap);
    BOOL ModifyODMenuW(const WCHAR* text, UINT id = 0, int iconResource = -1);
    BOOL ModifyODMenuW(const WCHAR* text, UINT id, CImageList* list, int index);
    BOOL ModifyODMenuW(const WCHAR* text, UINT id, CBitmap* bitmap);
    BOOL ModifyODMenuW(const WCHAR* text, UINT id, COLORREF fill, COLORREF border, int hatch = -1, CSize* size = nullptr);
    BOOL ModifyODMenuW(const WCHAR* newText, const WCHAR* itemText, int bitmapResource);
    BOOL RemoveMenu(UINT item, UINT flags);
    BOOL DeleteMenu(UINT item, UINT flags);
    int RemoveMenu(const WCHAR* text, BC_Seperator mode = BCMENU_NONE);
    int DeleteMenu(const WCHAR* text, BC_Seperator mode = BCMENU_NONE);
    BOOL GetMenuText(UINT item, CString& text, UINT flags = MF_BYPOSITION);
    BOOL SetMenuText(UINT item, CString text, UINT flags = MF_BYPOSITION);
    CMenu* GetSubMenu(int pos);
    CMenu* GetSubMenu(const WCHAR* text);
    BCMenu* GetSubBCMenu(const WCHAR* text);
    int GetMenuPosition(const WCHAR* text);
    BOOL LoadToolbar(UINT toolbarId);
    BOOL LoadToolbars(const UINT* ids, int count);
    void AddFromToolBar(CToolBar* bar, int bitmapResource);
    BOOL LoadFromToolBar(UINT id, UINT toolbarId, int& index);
    void LoadCheckmarkBitmap(int unselectedId, int selectedId);

    // Narrow-text twins: the texts are converted from UTF-8 (null when they are not valid).
    BOOL AppendODMenuA(const char* text, UINT flags, UINT_PTR id, CImageList* list, int index);
    BOOL AppendODMenuA(const char* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int iconResource = -1);
    BOOL AppendMenuA(UINT flags, UINT_PTR id, const char* text, CImageList* list, int index);
    BOOL AppendMenuA(UINT flags, UINT_PTR id = 0, const char* text = nullptr, int iconResource = -1);
    BOOL AppendMenuA(UINT flags, UINT_PTR id, const char* text, CBitmap* bitmap);
    BCMenu* AppendODPopupMenuA(const char* text);
    BOOL InsertODMenuA(UINT pos, const char* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int iconResource = -1);
    BOOL InsertODMenuA(UINT pos, const char* text, UINT flags, UINT_PTR id, CImageList* list, int index);
    BOOL InsertMenuA(UINT pos, UINT flags, UINT_PTR id = 0, const char* text = nullptr, int iconResource = -1);
    BOOL InsertMenuA(UINT pos, UINT flags, UINT_PTR id, const char* text, CImageList* list, int index);
    BOOL InsertMenuA(UINT pos, UINT flags, UINT_PTR id, const char* text, CBitmap* bitmap);
    BOOL ModifyODMenuA(const char* text, UINT id = 0, int iconResource = -1);
    BOOL ModifyODMenuA(const char* text, UINT id, CImageList* list, int index);
    BOOL ModifyODMenuA(const char* text, UINT id, CBitmap* bitmap);
    BOOL ModifyODMenuA(const char* text, UINT id, COLORREF fill, COLORREF border, int hatch = -1, CSize* size = nullptr);
    BOOL ModifyODMenuA(const char* newText, const char* itemText, int bitmapResource);
    int RemoveMenu(const char* text, BC_Seperator mode = BCMENU_NONE);
    int DeleteMenu(const char* text, BC_Seperator mode = BCMENU_NONE);
    int GetMenuPosition(const char* text);
    BCMenu* GetSubBCMenu(const char* text);

    // ---- what the members rely on (exported as well) -------------------------------------------
    BCMenuData* NewODMenu(UINT pos, UINT flags, UINT_PTR id, const CString& text);
    BCMenuData* FindMenuItem(UINT_PTR id);
    BCMenuData* FindMenuList(UINT_PTR id);
    BCMenu* FindMenuOption(int id, int& pos);
    BCMenuData* FindMenuOption(const WCHAR* text);
    /** As FindMenuOption, skipping the (menu, position) pairs at equal indexes of the two lists. */
    BCMenu* FindAnotherMenuOption(int id, int& pos, std::vector<BCMenu*>& menus, std::vector<int>& positions);
    void InitializeMenuList(int value);
    void DeleteMenuList();
    void SynchronizeMenu();
    void InsertSpaces();
    int GetMenuStart();
    void RemoveTopLevelOwnerDraw();
    int GlobalImageListOffset(int id);
    BOOL CanDraw3DImageList(int offset);
    int AddToGlobalImageList(CImageList* list, int index, int id);
    BOOL ImageListDuplicate(CImageList* list, int index, CImageList* newList);
    BOOL AddBitmapToImageList(CImageList* list, UINT resourceId);
    BOOL GetBitmapFromImageList(CDC* dc, CImageList* list, int index, CBitmap& bitmap);
    void GetFadedBitmap(CBitmap& bitmap);
    void GetShadowBitmap(CBitmap& bitmap);
    void ColorBitmap(CDC* dc, CBitmap& bitmap, CSize rectSize, CSize cellSize, COLORREF fill, COLORREF border, int hatch = -1);

    // ---- drawing pieces ------------------------------------------------------------------------
    void DrawCheckMark(CDC* dc, int x, int y, COLORREF colour);
    void DrawRadioDot(CDC* dc, int x, int y, COLORREF colour);
    void Draw3DCheckmark(CDC* dc, const CRect& rect, BOOL selected, HBITMAP radio);
    void DrawXPCheckmark(CDC* dc, const CRect& rect, HBITMAP radio, COLORREF& colour);
    void DitherBlt2(CDC* dc, int x, int y, int width, int height, CBitmap& image, int sx, int sy, COLORREF background);
    void DitherBlt(HDC dc, int x, int y, int width, int height, HBITMAP image, int sx, int sy, COLORREF background);

    // ---- state of one menu ---------------------------------------------------------------------
    std::vector<BCMenuData*> m_ItemList;   //< one record per item of this level, owned
    std::vector<HMENU> m_SubMenuList;      //< pop-ups added to this level through this class
    int m_IconWidth = 16;
    int m_IconHeight = 15;
    COLORREF m_BitmapBackColor = RGB(192, 192, 192);
    BOOL m_UseBitmapBackColor = FALSE;
    BOOL m_OldStyleDisabled = FALSE;
    CImageList* m_CheckImages = nullptr;
    BOOL m_CheckImagesShared = FALSE;
    int m_SelectedCheckId = -1;
    int m_UnselectedCheckId = -1;
    BOOL m_TopLevelPlain = FALSE;

    // ---- class-wide state ----------------------------------------------------------------------
    /** Lives until the process ends (never destroyed at exit, when the drawing layer it holds
     *  images of may be gone already). */
    static CImageList& m_AllImages;
    static std::vector<int> m_AllImagesID;
    static std::vector<HMENU> m_AllSubMenus;
    static UINT original_drawmode;
    static UINT xp_drawmode;
    static BOOL original_select_disabled;
    static BOOL xp_select_disabled;
    static BOOL xp_draw_3D_bitmaps;
    /** The class of the running system; this platform is of the class that every later system
     *  belongs to (1). Tests may set it. */
    static int os_version_class;

protected:
    /** The transparent colour of this menu's bitmaps. */
    COLORREF TransparentColour() const;

private:
    BOOL RemoveOrDelete(UINT item, UINT flags, bool destroy);
    int RemoveOrDelete(const WCHAR* text, BC_Seperator mode, bool destroy);
    /** A new pop-up level owned by this menu, sharing its check-mark images. */
    BCMenu* NewOwnedPopup();
    /** Deletes `menu` when this menu made it (a caller's own menu object is never deleted). */
    void DeleteOwnedPopup(BCMenu* menu);
    BOOL AppendRecord(BCMenuData* record, UINT flags, UINT_PTR id);
    void NoteNewItem(UINT flags, UINT_PTR id, int insertAt);
    void ApplyResourceImage(BCMenuData* record, UINT_PTR id, int iconResource, bool keepOnFailure);
    /** The record's own list, emptied (or made) at the cell size, gets the bitmap resource; on
     *  failure the record has no own image. */
    void LoadOwnImages(BCMenuData* record, int bitmapResource);
    /** The faded and the shadow variant of image `index` of `list`, at the cell size. */
    void MakeFadedAndShadow(CImageList* list, int index, CBitmap& faded, CBitmap& shadow);
    /** Appends the faded and the shadow variant of image 0 (button face as the mask). */
    void AddFadedAndShadow(CImageList* list);
    BOOL ModifyEveryOccurrence(const WCHAR* text, UINT id, const std::function<void(BCMenuData*)>& image);

    std::vector<std::unique_ptr<BCMenu>> m_OwnedPopups; //< pop-up levels this menu made
};
