/*
 * Builds the tool's resources in memory and registers them under the IDs that the frame and
 * dialogs load them by. The helpers return templates, tool bar bytes and bitmaps, and
 * RegisterResources puts them all into one module on its first call. MakeMenu works apart from
 * that: it assembles a fresh menu on each call, because the recent files in it change.
 */
#include "Fenwick/FenwickResources.h"

#include "Fenwick/FenwickIds.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/TreeCtrl.h"

#include <cstdint>
#include <vector>

namespace fenwick {

namespace {

using namespace wq::mfc;

constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;

// The form has three columns in dialog units: the tree with the step controls below it, the two
// text boxes, and the per-second list. The order of the items is also the tab order.
DialogTemplate FormTemplate()
{
    DialogTemplate t;
    t.id = IDD_FENWICK_FORM;
    t.style = WS_CHILD;
    t.cx = 617;
    t.cy = 372;
    t.items = {
        EditText(IDC_EDIT_SUMMARY, 6, 6, 604, 54, kMultiLine),
        Control(u"", IDC_TREE_GOP, u"SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 66, 155,
            256),
        PushButton(u"<", IDC_BUTTON_PREV, 21, 327, 20, 14),
        EditText(IDC_EDIT_STEP, 51, 326, 40, 14),
        PushButton(u">", IDC_BUTTON_NEXT, 106, 326, 19, 14),
        CheckBox(u"Quick Find", IDC_CHECK_QUICK_FIND, 174, 66, 49, 10),
        EditText(IDC_EDIT_ITEM, 168, 78, 253, 77, kMultiLine),
        EditText(IDC_HEX_PAYLOAD, 168, 162, 254, 158, kMultiLine | ES_READONLY),
        Control(u"", IDC_LIST_SECONDS, u"SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 425,
            66, 185, 254),
    };
    return t;
}

DialogTemplate IndexTemplate()
{
    DialogTemplate t;
    t.id = IDD_DLG_FMF_VIEWER;
    t.caption = u"Dialog";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The list fills the dialog with a margin of 7 on each side: 7 + 559 + 7 = 573 wide and 7 +
    // 200 + 7 = 214 high.
    t.cx = 573;
    t.cy = 214;
    t.items = {
        Control(u"", IDC_LIST_FMF, u"SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 7,
            559, 200),
    };
    return t;
}

DialogTemplate AboutTemplate()
{
    DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = u"About Fenwick";
    t.cx = 170;
    t.cy = 62;
    t.items = {
        LText(u"Fenwick, Version 1.0", 0xFFFF, 42, 14, 114, 8),
        LText(u"Inspects recording files and storage indexes.", 0xFFFF, 42, 26, 120, 8),
        DefPushButton(u"OK", IDOK, 113, 41, 50, 14),
    };
    return t;
}

// Writes the layout MFC expects of an RT_TOOLBAR resource: version, button width, button height,
// item count, then the command IDs, all as little-endian 16-bit words. The theme bar's single
// command 32772 (0x8004) gives 01 00 10 00 0F 00 01 00 04 80. A command of 0 is a separator; an ID
// above 65535 would lose its upper bits.
std::vector<uint8_t> ToolBarBytes(const std::vector<UINT>& commands)
{
    std::vector<uint8_t> bytes;
    auto put = [&bytes](unsigned value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    put(1);
    put(16);
    put(15);
    put(static_cast<unsigned>(commands.size()));
    for (UINT command : commands)
        put(command);
    return bytes;
}

/** The pictures of the Standard bar: an open folder and a question mark, on a grey ground. */
std::vector<uint8_t> StandardPictures()
{
    // Two pictures of 16 by 15 side by side, the size that ToolBarBytes declares.
    constexpr int kWidth = 32, kHeight = 15;
    const COLORREF ground = RGB(192, 192, 192), folder = RGB(230, 190, 60), edge = RGB(120, 90, 20),
                   help = RGB(30, 80, 200);
    std::vector<uint32_t> pixels(kWidth * kHeight, ground);
    // Row-major index without a range check, so the loops below must stay within 32 by 15.
    auto set = [&](int x, int y, COLORREF c) { pixels[static_cast<size_t>(y * kWidth + x)] = c; };
    // The folder covers x 1 to 14 and y 4 to 12, with its outermost pixels in the edge colour; the
    // next loop adds the tab on top.
    for (int y = 4; y < 13; ++y)
        for (int x = 1; x < 15; ++x)
            set(x, y, (y == 4 || y == 12 || x == 1 || x == 14) ? edge : folder);
    for (int x = 1; x < 7; ++x)
        set(x, 3, edge);
    const char* mark[] = {"..####..", ".#....#.", "......#.", ".....#..", "....#...", "....#...", "........",
        "....#..."};
    // The mask lands in the second picture, which starts at x = 16. Each '#' is drawn twice, one
    // pixel apart, to thicken the strokes: column 1 of the mask colours x = 21 and 22.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (mark[y][x] == '#') {
                set(16 + 4 + x, 3 + y, help);
                set(16 + 5 + x, 3 + y, help);
            }
    return MakeDibResource(kWidth, kHeight, 24, {}, pixels);
}

std::vector<uint8_t> ThemePicture()
{
    // Just the ground colour, as OnCreateControl in the frame puts a combo box in place of this
    // button.
    std::vector<uint32_t> pixels(16 * 15, RGB(192, 192, 192));
    return MakeDibResource(16, 15, 24, {}, pixels);
}

} // namespace

HINSTANCE RegisterResources()
{
    // The initialiser of a function-local static runs once, on the first call, which is what makes
    // repeated calls harmless.
    static const HINSTANCE module = [] {
        const HINSTANCE m = RegisterResourceModule(u"", {FormTemplate(), IndexTemplate(), AboutTemplate()});
        // MFC reads the document string by position, as seven fields separated by newlines, so a
        // blank field must keep its newline.
        RegisterStringTable(m, {{IDR_MAINFRAME, u"Fenwick"},
                                   {IDR_FenwickTYPE, u"\nFenwick\nFenwick\n\n\nFenwick.Document\nFenwick.Document"}});
        // The same keys are registered under both IDs, so they work whichever of the two a frame
        // loads its table by.
        const std::vector<uint8_t> keys = AcceleratorResource({{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
            {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN}});
        RegisterResource(m, RT_ACCELERATOR, MAKEINTRESOURCEW(IDR_MAINFRAME), keys);
        RegisterResource(m, RT_ACCELERATOR, MAKEINTRESOURCEW(IDR_FenwickTYPE), keys);
        // The separator takes no picture: the two commands use the two pictures of
        // StandardPictures in this order.
        RegisterResource(m, RT_TOOLBAR, MAKEINTRESOURCEW(IDR_MAINFRAME), ToolBarBytes({ID_FILE_OPEN, 0, ID_APP_ABOUT}));
        RegisterResource(m, RT_BITMAP, MAKEINTRESOURCEW(IDR_MAINFRAME), StandardPictures());
        RegisterResource(m, RT_TOOLBAR, MAKEINTRESOURCEW(IDR_TOOLBAR_THEME), ToolBarBytes({ID_THEME_COMBO}));
        RegisterResource(m, RT_BITMAP, MAKEINTRESOURCEW(IDR_TOOLBAR_THEME), ThemePicture());
        return m;
    }();
    return module;
}

HMENU MakeMenu(UINT id, const std::vector<CString>& recentFiles)
{
    // Any other ID gives the menu without documents.
    const bool document = id == IDR_FenwickTYPE;
    CMenu menu;
    menu.CreateMenu();
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_FILE_NEW, u"&New\tCtrl+N");
    file.AppendMenu(MF_STRING, ID_FILE_OPEN, u"&Open...\tCtrl+O");
    if (document) {
        file.AppendMenu(MF_STRING, ID_FILE_CLOSE, u"&Close");
        file.AppendMenu(MF_SEPARATOR, 0, nullptr);
        file.AppendMenu(MF_STRING, ID_FILE_PRINT, u"&Print...\tCtrl+P");
        file.AppendMenu(MF_STRING, ID_FILE_PRINT_PREVIEW, u"Print Pre&view");
    }
    file.AppendMenu(MF_SEPARATOR, 0, nullptr);
    // A greyed placeholder keeps the section from being blank; it shares its ID with the first
    // real entry, but the two never occur together.
    if (recentFiles.empty())
        file.AppendMenu(MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, u"Recent File");
    for (size_t i = 0; i < recentFiles.size(); ++i) {
        CString entry;
        // Labels count from 1 and commands from 0: the second file has i = 1, reads "&2 " and its
        // path, and sends ID_FILE_MRU_FILE1 + 1.
        entry.Format(u"&%d %s", static_cast<int>(i + 1), recentFiles[i]);
        file.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1 + static_cast<UINT>(i), entry);
    }
    file.AppendMenu(MF_SEPARATOR, 0, nullptr);
    file.AppendMenu(MF_STRING, ID_APP_EXIT, u"E&xit");
    // Detach hands the popup to the menu. Otherwise the destructor of the local CMenu would
    // destroy it while the menu still refers to it.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), u"&File");
    CMenu view;
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, ID_VIEW_TOOLBAR, u"&Toolbar");
    view.AppendMenu(MF_STRING, ID_VIEW_STATUS_BAR, u"&Status Bar");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view.Detach()), u"&View");
    if (document) {
        CMenu window;
        window.CreatePopupMenu();
        window.AppendMenu(MF_STRING, ID_WINDOW_NEW, u"&New Window");
        window.AppendMenu(MF_STRING, ID_WINDOW_CASCADE, u"&Cascade");
        window.AppendMenu(MF_STRING, ID_WINDOW_TILE_HORZ, u"&Tile");
        window.AppendMenu(MF_STRING, ID_WINDOW_ARRANGE, u"&Arrange Icons");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(window.Detach()), u"&Window");
    }
    CMenu help;
    help.CreatePopupMenu();
    help.AppendMenu(MF_STRING, ID_APP_ABOUT, u"&About Fenwick...");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(help.Detach()), u"&Help");
    // Detached so that the handle outlives this function; destroying it also destroys the attached
    // popups.
    return menu.Detach();
}

} // namespace fenwick
