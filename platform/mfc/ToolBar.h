#pragma once

// A minimal toolbar: a child window holding a row of buttons (command identifiers, separators and
// the index of each button's image in one bitmap strip), loaded from a toolbar resource and the
// bitmap of the same identifier. It paints a plain face with the button images; the menus use it
// to find which image belongs to which command.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/Wnd.h"

#include <cstddef>
#include <vector>

constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;

namespace wq::mfc {

/** A toolbar resource: version 1, image width and height, then one command per button (0 for a
 *  separator); 16-bit little-endian values. */
struct ToolBarResource {
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<UINT> commands;
};

/** Reads a toolbar resource of `size` bytes. False for another version, a size of 0 or above
 *  1024 pixels, or a button list longer than the bytes. */
WQ_MFC_API bool ParseToolBarResource(const void* bytes, std::size_t size, ToolBarResource& out);

/** Finds and reads the toolbar resource `name` (current resource module first, then the
 *  program's). */
WQ_MFC_API bool LoadToolBarResource(const WCHAR* name, ToolBarResource& out);

} // namespace wq::mfc

class WQ_MFC_API CToolBar : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    CToolBar() = default;
    ~CToolBar() override; //< deletes the bitmap it holds

    /** A child of `parent` (of the desktop window when null). */
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
        CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);

    /** Buttons from the toolbar resource, button size image + 7, and the bitmap of the same
     *  name with its standard colours mapped to the system colours. FALSE when either resource
     *  is missing or malformed; the toolbar is then unchanged. Works with or without a window. */
    virtual BOOL LoadToolBar(const WCHAR* name);
    BOOL LoadToolBar(UINT id) { return LoadToolBar(MAKEINTRESOURCEW(id)); }

    /** One button per identifier (0 makes a separator); buttons take consecutive images. A null
     *  list makes `count` separators. */
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    /** The image strip; the toolbar owns it afterwards. */
    BOOL SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    /** The command of the button; 0 for a separator or a bad index. */
    UINT GetItemID(int index) const;
    /** The first button of the command, -1 when none. */
    int CommandToIndex(UINT id) const;
    /** Command, style (TBBS_*) and image index of the button; zeros for a bad index. */
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

protected:
    void OnPaint();

private:
    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = 0;
    };
    std::vector<Button> m_buttons;
    HBITMAP m_bitmap = nullptr;
};
