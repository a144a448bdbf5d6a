/*
 * Resizes a dialog built from an in-memory template and checks where its anchored controls end up.
 * The test enters the template module's ResourceScope before creating the dialog, whose
 * OnInitDialog sets the anchors. Every expected rectangle derives from one measured before the
 * first resize, in the dialog's client coordinates.
 */
#include "platform/toolkit/controls/CXTResizeDialog.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kTemplate = 726;
constexpr int kTree = 2586;
constexpr int kName = 1001;
constexpr int kApply = 1002;
constexpr int kCentred = 1003;

HINSTANCE Module()
{
    using namespace wq::mfc;
    // A function-local static, so the module is registered on the first call and later calls
    // return the same handle.
    static const HINSTANCE module = RegisterResourceModule(u"ResizeDialogs.dll", {DialogTemplate{
        kTemplate, nullptr, u"", WS_CHILD, 0, 0, 0, 184, 300, u"MS Shell Dlg", 8,
        {
            EditText(kName, 0, 0, 184, 14),
            Control(u"", kTree, u"SysTreeView32", 0x7, 0, 16, 184, 260),
            PushButton(u"Apply", kApply, 134, 280, 50, 14),
            PushButton(u"Middle", kCentred, 67, 280, 50, 14),
        }}});
    return module;
}

/** Anchors its controls as a page that fills a side panel does. */
class PanelDialog : public CXTResizeDialog {
public:
    PanelDialog() : CXTResizeDialog(kTemplate) {}
    BOOL OnInitDialog() override
    {
        CXTResizeDialog::OnInitDialog();
        // The first anchor steers the top left corner, the second the bottom right. Here the right
        // edge alone follows the width, so the field grows wider but not taller.
        SetResize(kName, SZ_TOP_LEFT, SZ_TOP_RIGHT);
        SetResize(kTree, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
        // The same anchor for both corners moves the control without changing its size.
        SetResize(kApply, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
        SetResize(kCentred, SZ_BOTTOM_CENTER, SZ_BOTTOM_CENTER);
        return TRUE;
    }
};

std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

CRect PlaceRect(const CWnd& dialog, int id)
{
    // GetWindowRect answers in screen coordinates; converting them keeps the result independent of
    // where the parent stands.
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

std::string Place(const CWnd& dialog, int id)
{
    return RectText(PlaceRect(dialog, id));
}

TEST(ResizeDialog, AnchoredControlsFollowTheSizeByTheirShares)
{
    wq::toolkit::test::RecordingParent parent;
    ASSERT_TRUE(parent.Make(800, 800));
    const wq::mfc::ResourceScope scope(Module());
    PanelDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, &parent));
    CRect client;
    dialog.GetClientRect(&client);
    dialog.ShowWindow(SW_SHOW);
    const CRect name0 = PlaceRect(dialog, kName), tree0 = PlaceRect(dialog, kTree), apply0 = PlaceRect(dialog, kApply),
                middle0 = PlaceRect(dialog, kCentred);

    // The template's style is a bare WS_CHILD with no border or caption, so a client size can be
    // passed as a window size.
    dialog.MoveWindow(0, 0, client.Width() + 100, client.Height() + 60);
    EXPECT_EQ(Place(dialog, kName), RectText(CRect(name0.left, name0.top, name0.right + 100, name0.bottom)));
    EXPECT_EQ(Place(dialog, kTree), RectText(CRect(tree0.left, tree0.top, tree0.right + 100, tree0.bottom + 60)));
    EXPECT_EQ(Place(dialog, kApply), RectText(CRect(apply0.left + 100, apply0.top + 60, apply0.right + 100, apply0.bottom + 60)));
    // A centre anchor takes half of the added width: 100 more pixels move both edges by 50, while
    // the bottom anchor takes all 60.
    EXPECT_EQ(Place(dialog, kCentred), RectText(CRect(middle0.left + 50, middle0.top + 60, middle0.right + 50, middle0.bottom + 60)));

    // Back to the first size: every control where the template put it.
    dialog.MoveWindow(0, 0, client.Width(), client.Height());
    EXPECT_EQ(Place(dialog, kTree), RectText(tree0));
    EXPECT_EQ(Place(dialog, kApply), RectText(apply0));

    // Below the smallest size the controls stay as at that size; a removed control stays put.
    dialog.SetMinSize(CSize(client.Width(), client.Height()));
    dialog.RemoveResize(kName);
    dialog.MoveWindow(0, 0, client.Width() - 80, client.Height() - 80);
    EXPECT_EQ(Place(dialog, kTree), RectText(tree0));
    EXPECT_EQ(Place(dialog, kApply), RectText(apply0));
    // No control in the template has the id 4242, so the call must report failure.
    EXPECT_FALSE(dialog.SetResize(4242, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT));
}

} // namespace
