/*
 * Checks how BCMenu keeps its records, the system menu and its images in step, using real menus
 * and resources built in memory. The helpers at the top write menu, toolbar and bitmap resources
 * as bytes; the suite registers them once and each test opens a scope on that module. Each item
 * has a record in m_ItemList that also travels as the system item's data, so both sides can be
 * compared. Images sit either in a record's own list or in the static m_AllImages, looked up by
 * command, and are told apart by drawing one and reading a pixel. That shared list outlives a
 * test, so command identifiers must not be reused where an image matters.
 */
#include "Nimbra/menu/BCMenu.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Command identifiers: the shared image registry lives as long as the process, so each test
// uses its own range.
constexpr UINT kOpen = 101;
constexpr UINT kSave = 102;
constexpr UINT kExit = 103;
constexpr UINT kAbout = 104;

constexpr UINT kToolbar = 300;      //< toolbar + bitmap: [1700, separator, 1701], two 16 × 15 images
constexpr UINT kWideToolbar = 301;  //< toolbar + bitmap: [separator, 1800, 1801], 20 × 18 images
constexpr UINT kMenu = 400;
constexpr UINT kCheckOff = 500;
constexpr UINT kCheckOn = 501;

const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kBlue = RGB(0, 0, 200);
const COLORREF kGreen = RGB(0, 150, 0);
const COLORREF kGrey = RGB(192, 192, 192);

// Low byte first, as resources store words: 0x1234 becomes 34 12.
void PutWord(Bytes& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

/** One item of a menu template; `flags` carries MF_POPUP and MF_END as the template stores them. */
struct TemplateItem {
    UINT flags;
    UINT id;
    std::u16string text;
};

Bytes MenuTemplate(const std::vector<TemplateItem>& items)
{
    Bytes out;
    PutWord(out, 0); // version
    PutWord(out, 0); // offset of the items after the header
    for (const TemplateItem& item : items) {
        PutWord(out, item.flags);
        // A pop-up has no identifier word in the template. Writing one would shift everything
        // after it, since a reader would take it for text.
        if (!(item.flags & MF_POPUP))
            PutWord(out, item.id);
        for (char16_t c : item.text)
            PutWord(out, c);
        // Ends the text. It is written for an empty text too, so a separator takes three
        // zero-terminated words: flags, identifier and terminator.
        PutWord(out, 0);
    }
    return out;
}

// Four header words (version 1, width, height, number of entries), then the identifiers. A 0 among
// them is a separator; it counts as an entry but has no image in the strip.
Bytes ToolbarResource(int width, int height, const std::vector<UINT>& ids)
{
    Bytes out;
    for (unsigned v : {1u, static_cast<unsigned>(width), static_cast<unsigned>(height), static_cast<unsigned>(ids.size())})
        PutWord(out, v);
    for (UINT id : ids)
        PutWord(out, id);
    return out;
}

/** A 16-colour strip of solid images, one colour each, with a grey (transparent) top-left pixel. */
Bytes ColourStrip(int width, int height, const std::vector<COLORREF>& colours)
{
    // Index 0 is the transparent grey, so colour i of the list has palette index i + 1.
    std::vector<COLORREF> palette{kGrey};
    palette.insert(palette.end(), colours.begin(), colours.end());
    std::vector<std::uint32_t> pixels;
    // With a width of 16, x = 16 in row 0 opens the second image and gets 0 (grey), while x = 17
    // gets 1 + 17 / 16 = 2, the second colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * static_cast<int>(colours.size()); ++x)
            pixels.push_back((x % width == 0 && y == 0) ? 0u : static_cast<std::uint32_t>(1 + x / width));
    return wq::mfc::MakeDibResource(width * static_cast<int>(colours.size()), height, 4, palette, pixels);
}

/** Pixel (x, y) of image `index` of `list`, drawn on the button face. */
COLORREF ImagePixel(const CImageList& list, int index, int x, int y)
{
    const CSize size = list.GetIconSize();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Transparent parts of the image let this background through, so they read back as
    // COLOR_BTNFACE.
    dc.FillSolidRect(0, 0, size.cx, size.cy, GetSysColor(COLOR_BTNFACE));
    list.Draw(&dc, index, CPoint(0, 0), ILD_TRANSPARENT);
    const COLORREF pixel = dc.GetPixel(x, y);
    // The old bitmap goes back in before the local one is destroyed, which must not happen while
    // it is selected.
    dc.SelectObject(old);
    return pixel;
}

/** The record an item carries as its data. */
BCMenuData* ItemData(HMENU menu, UINT position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    // TRUE means by position. A failed query gives null, so a comparison with a record fails
    // instead of reading a wrong address.
    return GetMenuItemInfoW(menu, position, TRUE, &info) ? reinterpret_cast<BCMenuData*>(info.dwItemData) : nullptr;
}

// A missing record and a record without text both give an empty string, which is how separators
// show up in the lists below.
std::u16string Text(const BCMenuData* record) { return record && record->m_Text ? std::u16string(record->m_Text) : std::u16string(); }

std::vector<std::u16string> Texts(const BCMenu& menu)
{
    std::vector<std::u16string> texts;
    for (const BCMenuData* record : menu.m_ItemList)
        texts.push_back(Text(record));
    return texts;
}

class BCMenuTest : public ::testing::Test {
protected:
    // Runs once for the whole suite; the tests share the module and open their own scope on it.
    static void SetUpTestSuite()
    {
        module = wq::mfc::RegisterResourceModule(u"bcmenu-test.dll", {});
        using wq::mfc::RegisterResource;
        // The zero in the middle separates the buttons without using up an image: 1700 gets the
        // red one and 1701 the blue one.
        RegisterResource(module, RT_TOOLBAR, MAKEINTRESOURCEW(kToolbar), ToolbarResource(16, 15, {1700, 0, 1701}));
        RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(kToolbar), ColourStrip(16, 15, {kRed, kBlue}));
        RegisterResource(module, RT_TOOLBAR, MAKEINTRESOURCEW(kWideToolbar), ToolbarResource(20, 18, {0, 1800, 1801}));
        RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(kWideToolbar), ColourStrip(20, 18, {kGreen, kRed}));
        RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(kCheckOff), ColourStrip(16, 15, {kRed}));
        RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(kCheckOn), ColourStrip(16, 15, {kBlue}));
        RegisterResource(module, RT_MENU, MAKEINTRESOURCEW(kMenu),
            MenuTemplate({
                {MF_POPUP, 0, u"&File"},
                {0, kOpen, u"&Open\tCtrl+O"},
                {0, kSave, u"&Save as something long\tCtrl+S"},
                {MF_SEPARATOR, 0, u""},
                {MF_END, kExit, u"E&xit"},
                {MF_POPUP | MF_END, 0, u"&Help"},
                {MF_END, kAbout, u"&About"},
            }));
    }
    void SetUp() override
    {
        scope = std::make_unique<wq::mfc::ResourceScope>(module);
        // Draw mode and 3D setting are static, so they are set before each test whatever the one
        // before left behind.
        BCMenu::SetMenuDrawMode(0);
        BCMenu::SetXPBitmap3D(TRUE);
        ASSERT_TRUE(menu.CreatePopupMenu());
    }
    void TearDown() override { BCMenu::SetMenuDrawMode(0); }

    static HINSTANCE module;
    // Declared before the menu and so destroyed after it: the menu goes while the resources are
    // still in scope.
    std::unique_ptr<wq::mfc::ResourceScope> scope;
    BCMenu menu;
};

HINSTANCE BCMenuTest::module = nullptr;

} // namespace

TEST_F(BCMenuTest, AnIdentifierOfZeroMakesASeparatorWhateverTheFlags)
{
    ASSERT_TRUE(menu.AppendODMenuW(u"Open", MF_STRING, kOpen));
    ASSERT_TRUE(menu.AppendODMenuW(u"ignored", MF_STRING | MF_CHECKED, 0));
    // Inserted at 0, so the final order is this separator, "Open", then the appended separator.
    ASSERT_TRUE(menu.InsertODMenuW(0, u"ignored", MF_BYPOSITION | MF_GRAYED, 0));
    ASSERT_EQ(menu.m_ItemList.size(), 3u);
    // The caller's MF_GRAYED is gone and so is MF_CHECKED below, but the record keeps
    // MF_BYPOSITION, which the system's own state does not show.
    EXPECT_EQ(menu.m_ItemList[0]->m_Flags, MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW);
    EXPECT_EQ(menu.m_ItemList[1]->m_Flags, MF_OWNERDRAW);
    EXPECT_EQ(menu.m_ItemList[2]->m_Flags, MF_SEPARATOR | MF_OWNERDRAW);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_SEPARATOR | MF_OWNERDRAW);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR | MF_OWNERDRAW);
    // every item carries its record as item data
    for (UINT i = 0; i < 3; ++i)
        EXPECT_EQ(ItemData(menu, i), menu.m_ItemList[i]) << i;
}

TEST_F(BCMenuTest, ImagesCopiedFromACallersListKeepItsSizeAndABadIndexLeavesAnEmptyCell)
{
    CImageList list;
    // Deliberately unlike the menu's cell size, so that a scaled or cropped copy would show.
    ASSERT_TRUE(list.Create(43, 43, ILC_COLOR24 | ILC_MASK, 1, 1));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, 43, 43);
    {
        CBitmap* old = dc.SelectObject(&picture);
        dc.FillSolidRect(0, 0, 43, 43, kGreen);
        dc.SelectObject(old);
    }
    // An image list cannot take a selected bitmap, which is why the block above puts the old one
    // back first.
    ASSERT_EQ(list.Add(&picture, kGrey), 0);

    ASSERT_TRUE(menu.AppendODMenuW(u"Tour 1", MF_BYPOSITION | MF_OWNERDRAW, 2000, &list, 0));
    menu.AppendODMenuW(u"Tour 2", MF_BYPOSITION | MF_OWNERDRAW, 2001, &list, -1);
    // Called after the images were copied: it changes the menu's cell but not the copies, which
    // stay 43 × 43.
    menu.SetIconSize(20, 20);

    const BCMenuData* good = menu.m_ItemList[0];
    EXPECT_EQ(good->m_OwnImageId, 0);
    EXPECT_EQ(good->m_ImageIndex, 0);
    ASSERT_NE(good->m_OwnImages, nullptr);
    EXPECT_EQ(good->m_OwnImages->GetImageCount(), 1); // no 3D variants in the classic look
    EXPECT_EQ(good->m_OwnImages->GetIconSize(), CSize(43, 43));
    EXPECT_EQ(ImagePixel(*good->m_OwnImages, 0, 20, 20), kGreen);
    EXPECT_EQ(menu.m_IconWidth, 20);

    const BCMenuData* refused = menu.m_ItemList[1];
    EXPECT_EQ(refused->m_OwnImageId, 0); // counts as an own image...
    ASSERT_NE(refused->m_OwnImages, nullptr);
    // Code that draws must therefore check the image count too; an own-image number and a list
    // that is not null do not prove that there is a picture.
    EXPECT_EQ(refused->m_OwnImages->GetImageCount(), 0); // ...but its cell stays empty
}

TEST_F(BCMenuTest, AnImageRegisteredForACommandIsSharedByEveryMenu)
{
    // kToolbar puts command 1701 on its second image (blue)
    ASSERT_TRUE(menu.AppendODMenuW(u"Save", 0, 1701, static_cast<int>(kToolbar)));
    // The index into the shared list depends on what earlier tests registered, so it is read back
    // and never written as a number.
    const int shared = menu.m_ItemList[0]->m_GlobalImageIndex;
    ASSERT_GE(shared, 0);
    EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, shared, 8, 8), kBlue);
    // m_AllImagesID runs parallel to the image list: the same index gives the picture and its
    // command.
    EXPECT_EQ(BCMenu::m_AllImagesID[static_cast<size_t>(shared)], 1701);

    BCMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    // No image is passed (-1), yet the record finds the one registered for 1701. Command 1799 has
    // none and keeps -1.
    other.AppendODMenuW(u"Save too", 0, 1701, -1);
    other.AppendODMenuW(u"No picture", 0, 1799, -1);
    EXPECT_EQ(other.m_ItemList[0]->m_GlobalImageIndex, shared);
    EXPECT_EQ(other.m_ItemList[1]->m_GlobalImageIndex, -1);

    // registering again replaces the image in place
    const auto count = BCMenu::m_AllImagesID.size();
    // A null text with a toolbar number: the image is registered again under the same command, so
    // neither the count nor the index may change.
    other.ModifyODMenuW(nullptr, 1701, static_cast<int>(kToolbar));
    EXPECT_EQ(BCMenu::m_AllImagesID.size(), count);
    EXPECT_EQ(other.m_ItemList[0]->m_GlobalImageIndex, shared);
}

TEST_F(BCMenuTest, FlatLookWith3DImagesRegistersNormalFadedAndShadowImages)
{
    struct Case {
        UINT drawMode;
        BOOL bitmaps3D;
        int id;
        bool variants;
    };
    // Variants need both draw mode 1 and the 3D setting; the other two cases switch off one of
    // them. Each has its own identifier, or it would find the images of the case before.
    for (const Case c : {Case{1, TRUE, 2100, true}, Case{1, FALSE, 2101, false}, Case{0, TRUE, 2102, false}}) {
        BCMenu::SetMenuDrawMode(c.drawMode);
        BCMenu::SetXPBitmap3D(c.bitmaps3D);
        CImageList strip;
        strip.Create(16, 15, ILC_COLOR24 | ILC_MASK, 1, 1);
        ASSERT_TRUE(menu.AddBitmapToImageList(&strip, kToolbar));
        EXPECT_EQ(strip.GetImageCount(), c.variants ? 4 : 2) << c.id; // the strip, then image 0 faded and shadowed

        // Registers image 0 of the strip. The returned index is the normal image, and any variants
        // follow directly at + 1 and + 2.
        const int at = menu.AddToGlobalImageList(&strip, 0, c.id);
        ASSERT_GE(at, 0);
        EXPECT_EQ(menu.CanDraw3DImageList(at) != FALSE, c.variants) << c.id;
        EXPECT_EQ(menu.GlobalImageListOffset(c.id), at);
        EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at, 8, 8), kRed);
        if (c.variants) {
            EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at + 1, 8, 8), BCMenu::LightenColor(kRed, 0.3));
            EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at + 2, 8, 8), BCMenu::LightenColor(GetSysColor(COLOR_BTNSHADOW), 0.49));
            // a second registration replaces all three in place
            const auto count = BCMenu::m_AllImagesID.size();
            // Now image 1, the blue one, under the same identifier: the same index comes back and
            // no entry is added.
            EXPECT_EQ(menu.AddToGlobalImageList(&strip, 1, c.id), at);
            EXPECT_EQ(BCMenu::m_AllImagesID.size(), count);
            EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at + 1, 8, 8), BCMenu::LightenColor(kBlue, 0.3));
        }
        // a duplicate made for an item holds normal, faded and shadow images in draw mode 1
        CImageList copy;
        // Copies the single image 1 into a new list, with its two variants when they are in use: 3
        // images or 1.
        ASSERT_TRUE(menu.ImageListDuplicate(&strip, 1, &copy));
        EXPECT_EQ(copy.GetImageCount(), c.variants ? 3 : 1);
    }
    // A null list is refused with -1 and registers nothing to point at.
    EXPECT_EQ(menu.AddToGlobalImageList(nullptr, 0, 2103), -1);
}

TEST_F(BCMenuTest, ModifyingByCommandChangesEveryOccurrenceInEveryPopup)
{
    BCMenu* first = menu.AppendODPopupMenuW(u"First");
    BCMenu* second = menu.AppendODPopupMenuW(u"Second");
    // Without both pop-ups the calls below would go through a null pointer, so the test ends here.
    ASSERT_TRUE(first && second);
    first->AppendODMenuW(u"Old", 0, 2200);
    second->AppendODMenuW(u"Other", 0, 2201);
    second->AppendODMenuW(u"Old too", 0, 2200);

    // Called on the parent, which holds neither item itself; the search goes down into both
    // pop-ups and does not stop at the first hit.
    EXPECT_TRUE(menu.ModifyODMenuW(u"New", 2200, static_cast<int>(kToolbar)));
    EXPECT_EQ(Text(first->m_ItemList[0]), u"New");
    EXPECT_EQ(Text(second->m_ItemList[1]), u"New");
    EXPECT_EQ(Text(second->m_ItemList[0]), u"Other");
    // each occurrence draws from its own record, never from another menu's
    EXPECT_EQ(ItemData(*first, 0), first->m_ItemList[0]);
    EXPECT_EQ(ItemData(*second, 1), second->m_ItemList[1]);
    // The records are separate but the picture is shared, since it is registered by command.
    EXPECT_EQ(first->m_ItemList[0]->m_GlobalImageIndex, second->m_ItemList[1]->m_GlobalImageIndex);

    // a command found nowhere: the record stays appended, the system call fails
    EXPECT_FALSE(menu.ModifyODMenuW(u"Ghost", 2299, -1));
    EXPECT_EQ(Text(menu.m_ItemList.back()), u"Ghost");
}

TEST_F(BCMenuTest, RemovingByTextTakesSeparatorsAsTheModeSays)
{
    struct Case {
        BC_Seperator mode;
        std::vector<std::u16string> left;
    };
    // The menu is One, separator, Two, separator, Three. Taking "Two" out leaves both separators,
    // one or none, depending on the mode.
    const Case cases[] = {
        {BCMENU_NONE, {u"One", u"", u"", u"Three"}},
        {BCMENU_HEAD, {u"One", u"", u"Three"}},
        {BCMENU_TAIL, {u"One", u"", u"Three"}}, // as the head mode: the item before
        {BCMENU_BOTH, {u"One", u"Three"}},
    };
    for (const Case& c : cases) {
        BCMenu m;
        ASSERT_TRUE(m.CreatePopupMenu());
        m.AppendODMenuW(u"One", 0, 2300);
        m.AppendODMenuW(nullptr, 0, 0);
        m.AppendODMenuW(u"Two", 0, 2301);
        m.AppendODMenuW(nullptr, 0, 0);
        m.AppendODMenuW(u"Three", 0, 2302);
        // Returns the position the item had before the removal, 2 here, even when a separator in
        // front of it goes as well.
        EXPECT_EQ(m.RemoveMenu(u"Two", c.mode), 2) << c.mode;
        EXPECT_EQ(Texts(m), c.left) << c.mode;
        // The system menu has to shrink together with the records, or later positions would point
        // at the wrong item.
        EXPECT_EQ(GetMenuItemCount(m), static_cast<int>(c.left.size())) << c.mode;
        EXPECT_EQ(m.RemoveMenu(u"Missing", c.mode), -1);
    }
    // narrow twin; invalid UTF-8 finds nothing
    EXPECT_EQ(menu.AppendODMenuA("Gr\xC3\xBC\xC3\x9F" "e", 0, 2303), TRUE);
    EXPECT_EQ(menu.GetMenuPosition(u"Grüße"), 0);
    EXPECT_EQ(menu.GetMenuPosition("\xFF"), -1);
    // The literal is split because a hex escape takes in every hex digit that follows, and "e" is
    // one. The result 0 is the position of the deleted item.
    EXPECT_EQ(menu.DeleteMenu("Gr\xC3\xBC\xC3\x9F" "e"), 0);
    EXPECT_TRUE(menu.m_ItemList.empty());
}

TEST_F(BCMenuTest, LoadingFromAMenuResourceRebuildsTheMenu)
{
    BCMenu loaded;
    ASSERT_TRUE(loaded.CreatePopupMenu());
    // Must be gone after loading: the template replaces the content and is not added to it.
    loaded.AppendODMenuW(u"Stale", 0, 2400);

    ASSERT_TRUE(loaded.LoadMenuW(static_cast<int>(kMenu)));
    EXPECT_TRUE(loaded.m_TopLevelPlain);
    ASSERT_EQ(GetMenuItemCount(loaded), 2);
    EXPECT_EQ(Texts(loaded), (std::vector<std::u16string>{u"&File", u"&Help"}));
    // the top level is plain text, as a menu bar
    CString top;
    loaded.CMenu::GetMenuString(0, top, MF_BYPOSITION);
    EXPECT_EQ(top, CString(u"&File"));
    // For a pop-up the high byte holds its item count, so the mask keeps the low byte and the
    // owner-draw bit. With 4 items that bit is not disturbed by the count.
    EXPECT_EQ(GetMenuState(loaded, 0, MF_BYPOSITION) & (MF_OWNERDRAW | 0xFF), MF_POPUP);
    EXPECT_EQ(loaded.GetMenuStart(), 0);

    // The cast succeeds only if the menu returns its own BCMenu object and not a plain wrapper
    // around the handle.
    auto* file = dynamic_cast<BCMenu*>(loaded.GetSubMenu(0));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(loaded.GetSubMenu(u"&Help"), loaded.GetSubMenu(1));
    EXPECT_EQ(loaded.GetSubBCMenu(u"&File"), file);
    EXPECT_TRUE(BCMenu::IsMenu(file->m_hMenu));
    ASSERT_EQ(file->m_ItemList.size(), 4u);
    EXPECT_EQ(GetMenuState(*file, 3, MF_BYPOSITION), MF_OWNERDRAW);
    EXPECT_EQ(GetMenuState(*file, 2, MF_BYPOSITION), MF_OWNERDRAW | MF_SEPARATOR);
    EXPECT_EQ(ItemData(*file, 1), file->m_ItemList[1]);
    EXPECT_EQ(GetMenuState(loaded, 0, MF_BYPOSITION) >> 8, 4u); // the pop-up's item count

    // shortcut texts are padded so that they line up
    const std::u16string open = Text(file->m_ItemList[0]);
    const std::u16string save = Text(file->m_ItemList[1]);
    const size_t openTab = open.find(u'\t');
    ASSERT_NE(openTab, std::u16string::npos);
    EXPECT_EQ(open.substr(0, 5), u"&Open");
    // "&Open" fills 0 to 4, so a tab beyond 6 means at least two spaces of padding. The check
    // after the next one confirms that nothing but spaces lies between.
    EXPECT_GT(openTab, 6u);
    EXPECT_EQ(open.substr(5, openTab - 5).find_first_not_of(u' '), std::u16string::npos);
    EXPECT_EQ(open.substr(openTab), u"\tCtrl+O");
    EXPECT_EQ(save.substr(save.find(u'\t')), u"\tCtrl+S");
    EXPECT_EQ(Text(file->m_ItemList[3]), u"E&xit"); // no tab, no padding
}

TEST_F(BCMenuTest, MalformedOrMissingMenuTemplatesAreRefusedAndChangeNothing)
{
    // 34 bytes: 4 for the header, 14 for the pop-up (flags and text) and 16 for the item (flags,
    // identifier and text). In the last bad case below the offset becomes 255, far past that end.
    const Bytes good = MenuTemplate({{MF_POPUP | MF_END, 0, u"&File"}, {MF_END, kOpen, u"&Open"}});
    const std::vector<Bytes> bad{
        {},
        Bytes(good.begin(), good.begin() + 3),              // header cut
        Bytes(good.begin(), good.end() - 1),                // last text runs past the end
        Bytes(good.begin(), good.end() - 4),                // text without its terminator
        MenuTemplate({{MF_POPUP, 0, u"&File"}, {MF_END, kOpen, u"&Open"}}), // the top level never ends
        [&] { Bytes b = good; b[2] = 0xFF; return b; }(),   // offset past the end
    };
    menu.AppendODMenuW(u"Kept", 0, 2500);
    for (size_t i = 0; i < bad.size(); ++i) {
        // The same number is registered again in each round, so every load meets the next broken
        // template.
        wq::mfc::RegisterResource(module, RT_MENU, MAKEINTRESOURCEW(401), bad[i]);
        EXPECT_FALSE(menu.LoadMenuW(401)) << i;
        // A template has to be checked to its end before the old content is dropped; otherwise the
        // kept item would be lost halfway.
        EXPECT_EQ(Texts(menu), std::vector<std::u16string>{u"Kept"}) << i;
    }
    EXPECT_FALSE(menu.LoadMenuW(499));
    EXPECT_FALSE(menu.LoadMenuW(u"NoSuchMenu"));
    // The refused loads must leave the system handle alive as well as the records.
    EXPECT_TRUE(IsMenu(menu));
}

TEST_F(BCMenuTest, KeyboardShortcutsAnswerWithTheItemToExecute)
{
    BCMenu loaded;
    ASSERT_TRUE(loaded.LoadMenuW(static_cast<int>(kMenu)));
    CMenu* file = loaded.GetSubMenu(0);
    // The answer to WM_MENUCHAR: the action in the high word and the item's position in the low
    // word.
    const LRESULT execute = static_cast<LRESULT>(MNC_EXECUTE) << 16;
    // Positions count the separator: Open 0, Save 1, separator 2, Exit 3. The letter is matched
    // without regard to case, as the next line shows.
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('x', MF_POPUP, file), execute + 3);
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('X', MF_POPUP, file), execute + 3);
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('s', MF_POPUP, file), execute + 1);
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('q', MF_POPUP, file), 0);
    // The flags word must say that a pop-up is open; without MF_POPUP the answer is 0, which
    // leaves the key to default handling.
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('x', 0, file), 0);
    CMenu plain;
    plain.CreatePopupMenu();
    // A menu that is not a BCMenu has no records to search, so it is answered with 0 as well.
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('x', MF_POPUP, &plain), 0);

    // an item added by a plain call is picked up by resynchronising first
    file->AppendMenu(MF_STRING, 2600, u"&Quit");
    // The new item is fifth, so position 4. It is found although no record existed for it before
    // the key arrived.
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('q', MF_POPUP, file), execute + 4);
}

TEST_F(BCMenuTest, MenuTextsByPositionAndByCommand)
{
    menu.AppendODMenuW(u"Open", 0, 2700);
    BCMenu* sub = menu.AppendODPopupMenuW(u"More");
    sub->AppendODMenuW(u"Deep", 0, 2701);
    CString text;
    EXPECT_TRUE(menu.GetMenuText(0, text, MF_BYPOSITION));
    EXPECT_EQ(text, CString(u"Open"));
    // Two items give the positions 0 and 1, so 2 is the first one past the end, and both reading
    // and writing refuse it.
    EXPECT_FALSE(menu.GetMenuText(2, text, MF_BYPOSITION));
    EXPECT_FALSE(menu.SetMenuText(2, u"x", MF_BYPOSITION));
    // By command the search enters pop-ups: 2701 is in "More", though the call is made on the
    // parent.
    EXPECT_TRUE(menu.SetMenuText(2701, u"Deeper", MF_BYCOMMAND));
    EXPECT_TRUE(menu.GetMenuText(2701, text, MF_BYCOMMAND));
    EXPECT_EQ(text, CString(u"Deeper"));
    EXPECT_FALSE(menu.GetMenuText(2799, text, MF_BYCOMMAND));
    EXPECT_EQ(menu.FindMenuItem(2701), sub->m_ItemList[0]);
    EXPECT_EQ(menu.FindMenuItem(2799), nullptr);
}

TEST_F(BCMenuTest, ResynchronisingAdoptsItemsAddedByPlainCalls)
{
    menu.AppendODMenuW(u"Open", 0, 2800);
    menu.AppendODMenuW(u"Gone", 0, 2801);
    // The CMenu:: prefix bypasses BCMenu's own versions, so from here until UpdateMenu the system
    // menu and the records disagree.
    menu.CMenu::RemoveMenu(1, MF_BYPOSITION);
    menu.CMenu::AppendMenu(MF_STRING | MF_CHECKED, 2802, u"Plain");
    menu.CMenu::AppendMenu(MF_SEPARATOR);
    BCMenu::UpdateMenu(&menu);
    // The record of the removed item is dropped, and the two plain items get new ones in the
    // system menu's order.
    EXPECT_EQ(Texts(menu), (std::vector<std::u16string>{u"Open", u"Plain", u""}));
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(ItemData(menu, i), menu.m_ItemList[i]) << i;
        EXPECT_TRUE(GetMenuState(menu, i, MF_BYPOSITION) & MF_OWNERDRAW) << i;
    }
    // Turning an item into an owner-drawn one must not cost it its state; the check mark set by
    // the plain call survives.
    EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(BCMenuTest, ToolbarImagesGoToEveryCommandOnTheToolbar)
{
    // The pop-up item comes first in the parent, so the record of 1800 is at index 1 there and not
    // at 0.
    BCMenu* sub = menu.AppendODPopupMenuW(u"Sub");
    menu.AppendODMenuW(u"First", 0, 1800);
    sub->AppendODMenuW(u"Second", 0, 1801);
    sub->AppendODMenuW(u"Not on it", 0, 1802);
    // One call on the parent also serves the commands inside its pop-ups.
    ASSERT_TRUE(menu.LoadToolbar(kWideToolbar));
    EXPECT_EQ(menu.m_IconWidth, 20); // raised to the toolbar's image size
    EXPECT_EQ(menu.m_IconHeight, 18);
    // a separator before the first button does not shift the images
    const int first = menu.m_ItemList[1]->m_GlobalImageIndex;
    const int second = sub->m_ItemList[0]->m_GlobalImageIndex;
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, first, 8, 8), kGreen);
    EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, second, 8, 8), kRed);
    EXPECT_EQ(sub->m_ItemList[1]->m_GlobalImageIndex, -1);

    int index = 0;
    EXPECT_TRUE(menu.LoadFromToolBar(1801, kWideToolbar, index));
    // The index counts images and not toolbar entries: 1801 is the third entry but the second
    // picture.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(menu.LoadFromToolBar(1802, kWideToolbar, index));
    EXPECT_FALSE(menu.LoadToolbar(399));
    const UINT both[] = {kToolbar, 399};
    // The first toolbar exists and the second does not; one missing toolbar is enough to make the
    // whole call fail.
    EXPECT_FALSE(menu.LoadToolbars(both, 2));

    // images from a toolbar window go to the records' own lists
    CToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(kToolbar));
    BCMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    other.AppendODMenuW(u"Own", 0, 1701);
    other.AddFromToolBar(&bar, static_cast<int>(kToolbar));
    const BCMenuData* own = other.m_ItemList.back();
    // The toolbar number is kept as the own-image number, and m_ImageIndex then picks the picture
    // within the record's list.
    EXPECT_EQ(own->m_OwnImageId, static_cast<int>(kToolbar));
    EXPECT_EQ(own->m_ImageIndex, 1);
    ASSERT_NE(own->m_OwnImages, nullptr);
    EXPECT_EQ(ImagePixel(*own->m_OwnImages, 1, 8, 8), kBlue);
}

TEST_F(BCMenuTest, CheckMarkImagesAreTheTwoBitmapsWhateverThe3DSetting)
{
    // With the flat look and 3D images on, other lists get faded and shadow variants. Here they
    // would break the rule that image 0 is unselected and image 1 selected.
    BCMenu::SetMenuDrawMode(1);
    menu.LoadCheckmarkBitmap(kCheckOff, kCheckOn);
    ASSERT_NE(menu.m_CheckImages, nullptr);
    EXPECT_EQ(menu.m_CheckImages->GetImageCount(), 2);
    EXPECT_EQ(ImagePixel(*menu.m_CheckImages, 1, 8, 8), kBlue);
    BCMenu* sub = menu.AppendODPopupMenuW(u"Sub");
    EXPECT_EQ(sub->m_CheckImages, menu.m_CheckImages);
    // Marks the list as borrowed from the parent, so the pop-up must replace the pointer and not
    // change or free the list behind it.
    EXPECT_TRUE(sub->m_CheckImagesShared);
    // the pop-up's own marks never overwrite the parent's list
    sub->LoadCheckmarkBitmap(kCheckOn, kCheckOff);
    EXPECT_NE(sub->m_CheckImages, menu.m_CheckImages);
    EXPECT_EQ(ImagePixel(*menu.m_CheckImages, 1, 8, 8), kBlue);

    menu.LoadCheckmarkBitmap(kCheckOff, 599);
    // If one bitmap cannot be loaded there is no list at all, not half of one, but both
    // identifiers are still stored.
    EXPECT_EQ(menu.m_CheckImages, nullptr);
    EXPECT_EQ(menu.m_SelectedCheckId, 599);
    menu.LoadCheckmarkBitmap(0, kCheckOn); // ignored
    // Still the value from the call before: an identifier of 0 makes the whole call do nothing.
    EXPECT_EQ(menu.m_UnselectedCheckId, static_cast<int>(kCheckOff));
}

TEST_F(BCMenuTest, ColourSwatchImagesAreCentredInTheCell)
{
    menu.AppendODMenuW(u"Red", 0, 2900);
    CSize swatch(8, 6);
    ASSERT_TRUE(menu.ModifyODMenuW(u"Red", 2900, kRed, kBlue, -1, &swatch));
    // The swatch is registered by command like a toolbar picture, so it is found through the
    // shared index.
    const int at = menu.m_ItemList[0]->m_GlobalImageIndex;
    ASSERT_GE(at, 0);
    // the 16 × 15 cell: the swatch at (4, 4) to (12, 10), framed in the border colour
    EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at, 8, 7), kRed);
    EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at, 4, 4), kBlue);
    EXPECT_EQ(ImagePixel(BCMenu::m_AllImages, at, 1, 1), GetSysColor(COLOR_MENU));
}

TEST_F(BCMenuTest, DestroyingFreesOwnedPopupsAndForgetsTheirHandles)
{
    auto owner = std::make_unique<BCMenu>();
    ASSERT_TRUE(owner->LoadMenuW(static_cast<int>(kMenu)));
    // The handles are noted now, because the objects behind them are gone by the time they are
    // checked.
    const HMENU file = GetSubMenu(*owner, 0);
    const HMENU help = GetSubMenu(*owner, 1);
    ASSERT_TRUE(BCMenu::IsMenu(file) && BCMenu::IsMenu(help));

    // a caller's own pop-up added to the menu is not the menu's to delete
    BCMenu callers;
    ASSERT_TRUE(callers.CreatePopupMenu());
    callers.AppendODMenuW(u"Mine", 0, 3000);
    // For a pop-up the identifier argument carries the menu handle.
    owner->AppendODMenuW(u"Callers", MF_POPUP, reinterpret_cast<UINT_PTR>(callers.m_hMenu));
    EXPECT_EQ(owner->RemoveMenu(2, MF_BYPOSITION), TRUE);
    EXPECT_TRUE(IsMenu(callers)); // removed, not destroyed
    // The static BCMenu::IsMenu asks whether a handle is known as a BCMenu, while the global
    // IsMenu asks whether it still exists. After the removal the answers differ.
    EXPECT_FALSE(BCMenu::IsMenu(callers.m_hMenu));

    EXPECT_TRUE(owner->DestroyMenu());
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(IsMenu(help));
    EXPECT_FALSE(BCMenu::IsMenu(file));
    EXPECT_TRUE(owner->m_ItemList.empty());
    EXPECT_TRUE(owner->m_SubMenuList.empty());
    // A second call finds no handle and reports failure, so destroying twice does no harm.
    EXPECT_FALSE(owner->DestroyMenu()); // nothing left
    owner.reset();

    // deleting a pop-up item deletes the pop-up the menu made
    BCMenu* sub = menu.AppendODPopupMenuW(u"Sub");
    const HMENU subHandle = sub->m_hMenu;
    sub->AppendODMenuW(u"Inner", 0, 3001);
    // Deleting, unlike the removal above, destroys the pop-up too, because this one was made by
    // the menu. The pointer sub must not be used after this line.
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(subHandle));
    EXPECT_TRUE(menu.m_ItemList.empty());
}

TEST_F(BCMenuTest, APlainTopLevelStaysPlainAndSkipsForeignItems)
{
    BCMenu bar;
    ASSERT_TRUE(bar.LoadMenuW(static_cast<int>(kMenu)));
    // a frame's own item put in front of the menu's items
    ASSERT_TRUE(bar.CMenu::InsertMenu(0, MF_BYPOSITION | MF_STRING, 3100, u"System"));
    // Counts the foreign items in front. Record index and system position differ by this number
    // from now on.
    EXPECT_EQ(bar.GetMenuStart(), 1);

    BCMenu* tools = bar.AppendODPopupMenuW(u"&Tools");
    ASSERT_NE(tools, nullptr);
    CString text;
    // Position 3 follows from System, File, Help, Tools, although the new record is only the
    // third.
    bar.CMenu::GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(u"&Tools"));
    // The new pop-up has no items, so its count byte is 0 and cannot be taken for the owner-draw
    // bit.
    EXPECT_EQ(GetMenuState(bar, 3, MF_BYPOSITION) & (MF_OWNERDRAW | 0xFF), MF_POPUP);

    HMENU edit = CreatePopupMenu();
    // Position 1 is the first place after the foreign item, which makes it record 0.
    ASSERT_TRUE(bar.InsertODMenuW(1, u"&Edit", MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(edit)));
    EXPECT_EQ(Text(bar.m_ItemList[0]), u"&Edit"); // record index: position minus the foreign item
    bar.CMenu::GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(u"&Edit"));
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
}

namespace {

/** A window that leaves menu items to default handling and answers menu characters as the
 *  owner of a drop-down menu does. */
class ShortcutOwner : public CWnd {
public:
    ShortcutOwner() { CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the character, the high word the menu flags, and lParam the
        // open menu's handle. Other messages go to the base class.
        if (message == WM_MENUCHAR)
            return BCMenu::FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(BCMenuTest, ATrackedMenuIsMeasuredByItselfAndChoosesByItsShortcuts)
{
    BCMenu loaded;
    ASSERT_TRUE(loaded.LoadMenuW(static_cast<int>(kMenu)));
    ShortcutOwner owner;
    int itemHeight = 0;
    // TrackPopupMenu does not return until the menu closes, so the key has to come from a timer
    // that fires inside its event loop.
    QTimer::singleShot(0, [&itemHeight] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        // Measured before the key is sent, since the key closes the menu.
        itemHeight = shown->actionGeometry(shown->actions().value(0)).height();
        QTest::keyClick(shown, Qt::Key_X);
    });
    // TPM_RETURNCMD makes the call return the chosen command. X reaches ShortcutOwner, which
    // answers with position 3, the item that holds kExit.
    EXPECT_EQ(loaded.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), static_cast<BOOL>(kExit));
    EXPECT_GE(itemHeight, 15 + 4); // the image cell and its gap at least
}

TEST_F(BCMenuTest, BitmapsAndBitmapResourcesBecomeItemImages)
{
    // a caller's bitmap: pixels of the menu's transparent colour are left out
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 16, 15);
    {
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 15, RGB(255, 0, 255));
        dc.FillSolidRect(4, 4, 8, 7, kBlue);
        dc.SelectObject(old);
    }
    // Set before the append, because the transparent colour is needed when the bitmap is turned
    // into an image.
    menu.SetBitmapBackground(RGB(255, 0, 255));
    ASSERT_TRUE(menu.AppendMenuW(MF_STRING, 3200, u"Swatch", &bitmap));
    const BCMenuData* appended = menu.m_ItemList[0];
    ASSERT_NE(appended->m_OwnImages, nullptr);
    EXPECT_EQ(ImagePixel(*appended->m_OwnImages, 0, 6, 6), kBlue);
    EXPECT_EQ(ImagePixel(*appended->m_OwnImages, 0, 1, 1), GetSysColor(COLOR_BTNFACE)); // transparent
    // The cast names the overload that takes a bitmap pointer; a null one appends the item without
    // an image of its own.
    ASSERT_TRUE(menu.AppendMenuW(MF_STRING, 3201, u"Plain", static_cast<CBitmap*>(nullptr)));
    EXPECT_EQ(menu.m_ItemList[1]->m_OwnImageId, -1);

    // inserting by command lands in the pop-up that holds the command
    BCMenu* sub = menu.AppendODPopupMenuW(u"Sub");
    sub->AppendODMenuW(u"Anchor", 0, 3202);
    // The call goes to the parent, but the new item lands in "Sub", directly before the command it
    // names.
    ASSERT_TRUE(menu.InsertMenuW(3202, MF_BYCOMMAND | MF_STRING, 3203, u"Before anchor", &bitmap));
    EXPECT_EQ(Texts(*sub), (std::vector<std::u16string>{u"Before anchor", u"Anchor"}));
    EXPECT_GE(sub->m_ItemList[0]->m_GlobalImageIndex, 0); // an inserted image goes to the shared list
    // No menu in the tree holds 3299, so there is no place to insert at and the call fails.
    EXPECT_FALSE(menu.InsertMenuW(3299, MF_BYCOMMAND, 3204, u"Nowhere"));

    // modifying by text gives the record its own image from a bitmap resource, or none
    EXPECT_TRUE(menu.ModifyODMenuW(u"Renamed", u"Anchor", static_cast<int>(kCheckOn)));
    // The pointer is used again after the next change, which works because the record is modified
    // in place and not replaced.
    const BCMenuData* renamed = sub->m_ItemList[1];
    EXPECT_EQ(Text(renamed), u"Renamed");
    EXPECT_EQ(renamed->m_OwnImageId, static_cast<int>(kCheckOn));
    ASSERT_NE(renamed->m_OwnImages, nullptr);
    EXPECT_EQ(ImagePixel(*renamed->m_OwnImages, renamed->m_ImageIndex, 8, 8), kBlue);
    EXPECT_TRUE(menu.ModifyODMenuW(nullptr, u"Renamed", 598)); // no such bitmap
    // A bitmap that cannot be found counts as no image: the earlier one is dropped instead of
    // kept, although the call succeeds.
    EXPECT_EQ(renamed->m_OwnImageId, -1);
    EXPECT_EQ(renamed->m_OwnImages, nullptr);
    EXPECT_FALSE(menu.ModifyODMenuW(u"x", u"Missing", -1));
}
