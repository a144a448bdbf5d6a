// The recorder hierarchy page's drag and drop: a channel pressed in the tree and dropped on the
// page lands before the item under the point (behind the last one in its lower half), onto
// itself or the recorder nothing moves, the channels keep their tree icons, a read-only page
// neither drags nor takes drops, and Apply numbers the channels in the dropped order. The move
// buttons show the up and down pictures.

#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/trees/CTipTreeCtrl.h"
#include "Pelion/shell/trees/TreeIcons.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "Nimbra/button/CButtonST.h"
#include "pictures/Pictures.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/QtBridge.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <QDropEvent>
#include <QMimeData>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

class HierarchyPageTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        ASSERT_TRUE(cameras.AddChannel("1:0", "Toshiba:IK-WB16A", "A"));
        ASSERT_TRUE(cameras.AddChannel("2:0", "Panasonic:WV-SC385", "B"));
        ASSERT_TRUE(cameras.AddChannel("3:0", "Toshiba:IK-WB16A", "C"));
        ASSERT_TRUE(cameras.AddChannel("4:0", "Panasonic:WV-SC385", "D"));
        cameras.Install(sim.replies(), sim.broker());
    }
    void TearDown() override
    {
        COleDataSource::SetDragLoop({});
        KernelFixture::TearDown();
    }
    void Open(const std::function<void(CProPageContainerDialog&, CPageVantorHierarchySetting&)>& act)
    {
        unit = &LogOn();
        CProPageContainerDialog dialog(wq::TarselBackground::RecorderOf(*unit), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<CPageVantorHierarchySetting*>(dialog.Catalogue().Page(u"CPageVantorHierarchySetting"));
            ASSERT_NE(page, nullptr);
            tree = dynamic_cast<CTipTreeCtrl*>(page->GetDlgItem(IDC_HIERARCHY_TREE));
            ASSERT_NE(tree, nullptr);
            act(dialog, *page);
        });
    }
    HTREEITEM Channel(int index) const
    {
        HTREEITEM item = tree->GetChildItem(tree->GetRootItem());
        for (int i = 0; item != nullptr && i < index; ++i)
            item = tree->GetNextSiblingItem(item);
        return item;
    }
    /** A point of the item's row in the tree: its label, or the upper or lower quarter. */
    CPoint PointOf(HTREEITEM item, bool lowerQuarter = false, bool upperQuarter = false) const
    {
        CRect label;
        EXPECT_TRUE(tree->GetItemRect(item, &label, TRUE));
        CPoint point(label.left + 2, (label.top + label.bottom) / 2);
        if (lowerQuarter)
            point.y = label.bottom - label.Height() / 4;
        if (upperQuarter)
            point.y = label.top + label.Height() / 4;
        return point;
    }
    struct Outcome {
        bool dragStarted = false;
        bool enterTaken = false;
        bool dropTaken = false;
    };
    /** Presses on the channel's label and moves with the button held, as the mouse does; the
     *  drag then enters the tree and drops at `to` (tree coordinates) as the toolkit delivers it. */
    Outcome Drag(CWnd& page, HTREEITEM from, CPoint to)
    {
        Outcome outcome;
        COleDataSource::SetDragLoop([&](const COleDataSource& source, DROPEFFECT) {
            outcome.dragStarted = true;
            std::unique_ptr<QMimeData> data(source.ToolkitData());
            QWidget* target = wq::mfc::WidgetOf(*tree);
            CPoint screen = to;
            tree->ClientToScreen(&screen);
            const QPoint at = target->mapFromGlobal(QPoint(screen.x, screen.y));
            const Qt::DropActions actions = Qt::LinkAction;
            QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            outcome.enterTaken = enter.isAccepted();
            QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            outcome.dropTaken = drop.isAccepted();
            return outcome.dropTaken ? DROPEFFECT_LINK : DROPEFFECT_NONE;
        });
        const CPoint press = PointOf(from);
        tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        tree->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 6, press.y + 4));
        tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x + 6, press.y + 4));
        COleDataSource::SetDragLoop({});
        return outcome;
    }
    int IconOf(HTREEITEM item) const
    {
        int image = -1;
        int selected = -1;
        tree->GetItemImage(item, image, selected);
        EXPECT_EQ(image, selected);
        return image;
    }

    wq::sim::SimCameraModel cameras;
    wq::CVantorUnit* unit = nullptr;
    CTipTreeCtrl* tree = nullptr;
};

TEST_F(HierarchyPageTest, ADroppedChannelLandsBeforeTheItemUnderThePointAndApplyNumbersThatOrder)
{
    Open([&](CProPageContainerDialog& dialog, CPageVantorHierarchySetting& page) {
        // The places are written as letters: a is the channel shown first when the page opened.
        const std::vector<CString> opened = page.Order();
        ASSERT_EQ(opened.size(), 4u);
        const auto places = [&] {
            std::string letters;
            for (const CString& name : page.Order())
                letters += char('a' + (std::find(opened.begin(), opened.end(), name) - opened.begin()));
            return letters;
        };
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        const auto channelNamed = [&](const CString& name) {
            const char16_t* ids[] = {u"1:0", u"2:0", u"3:0", u"4:0"};
            for (const char16_t* id : ids)
                if (const auto* channel = container->FindChannelById(id); channel != nullptr && channel->GetName() == name)
                    return channel;
            return static_cast<const wq::CEleChannel*>(nullptr);
        };
        for (int i = 0; i < 4; ++i) {
            const auto* channel = channelNamed(opened[size_t(i)]);
            ASSERT_NE(channel, nullptr);
            EXPECT_EQ(IconOf(Channel(i)), pelion::shell::GetChannelIconIndex(*channel)) << i;
        }
        const int iconOfA = IconOf(Channel(0));

        struct Case {
            const char* what;
            int from;
            int onto; //< -1: the recorder's item
            bool lower;
            bool moves;
            const char* after;
        };
        // The refused drops first: the page stays unmodified until the first move.
        const Case cases[] = {
            {"onto itself", 2, 2, false, false, "abcd"},
            {"onto the next one (its own place)", 1, 2, false, false, "abcd"},
            {"onto the recorder", 0, -1, false, false, "abcd"},
            {"the first onto the middle", 0, 2, false, true, "bacd"},
            {"the last onto the first", 3, 0, false, true, "dbac"},
            {"onto the lower half of the last", 1, 3, true, true, "dacb"},
            {"onto the upper half of the last", 1, 3, false, true, "dcab"},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            HTREEITEM target = test.onto < 0 ? tree->GetRootItem() : Channel(test.onto);
            const Outcome outcome = Drag(page, Channel(test.from), PointOf(target, test.lower, !test.lower));
            EXPECT_TRUE(outcome.dragStarted);
            EXPECT_EQ(outcome.dropTaken, test.moves);
            EXPECT_TRUE(outcome.enterTaken) << "the enter takes the tree's own item; the place decides the drop";
            EXPECT_EQ(places(), test.after);
            EXPECT_EQ(page.IsModified(), test.moves);
        }
        EXPECT_EQ(IconOf(Channel(2)), iconOfA) << "a keeps its icon through its moves";

        EXPECT_TRUE(dialog.Apply());
        const int numbers[] = {3, 4, 2, 1}; // a b c d
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(channelNamed(opened[i])->seq_id, numbers[i]) << char('a' + i);
        page.LoadFromRecorder(wq::TarselBackground::RecorderOf(*unit));
        EXPECT_EQ(places(), "dcab") << "the device tree was sorted by the numbers";

        // A read-only page arms no drag, and a drop offered to it is refused.
        page.EnableControls(FALSE);
        EXPECT_FALSE(Drag(page, Channel(0), PointOf(Channel(2))).dragStarted);
        Outcome refused;
        COleDataSource::SetDragLoop([&](const COleDataSource& source, DROPEFFECT) {
            refused.dragStarted = true;
            std::unique_ptr<QMimeData> data(source.ToolkitData());
            QWidget* target = wq::mfc::WidgetOf(*tree);
            CPoint screen = PointOf(Channel(2));
            tree->ClientToScreen(&screen);
            QDropEvent drop(QPointF(target->mapFromGlobal(QPoint(screen.x, screen.y))), Qt::LinkAction, data.get(),
                            Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            refused.dropTaken = drop.isAccepted();
            return DROPEFFECT_NONE;
        });
        // The drag itself comes from an editable moment; the drop arrives once the page is locked.
        page.EnableControls(TRUE);
        const CPoint press = PointOf(Channel(0));
        tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        page.EnableControls(FALSE);
        tree->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 6, press.y + 4));
        COleDataSource::SetDragLoop({});
        EXPECT_TRUE(refused.dragStarted);
        EXPECT_FALSE(refused.dropTaken);
        EXPECT_EQ(places(), "dcab");
    });
}

/** Whether the window shows the picture file somewhere inside it: nearly every pixel that is not
 *  the file's key colour (magenta) matches at one place. */
bool ShowsPicture(CWnd& window, const QImage& file)
{
    const QImage shot = wq::mfc::GrabWindow(window.m_hWnd);
    if (file.isNull() || shot.width() < file.width() || shot.height() < file.height())
        return false;
    int best = 0;
    int drawn = 0;
    for (int y = 0; y < file.height(); ++y)
        for (int x = 0; x < file.width(); ++x)
            drawn += (file.pixel(x, y) & 0xFFFFFF) != 0xFF00FF ? 1 : 0;
    for (int dy = 0; dy + file.height() <= shot.height(); ++dy)
        for (int dx = 0; dx + file.width() <= shot.width(); ++dx) {
            int same = 0;
            for (int y = 0; y < file.height(); ++y)
                for (int x = 0; x < file.width(); ++x) {
                    const QRgb want = file.pixel(x, y) & 0xFFFFFF;
                    same += want != 0xFF00FF && want == (shot.pixel(dx + x, dy + y) & 0xFFFFFF) ? 1 : 0;
                }
            best = std::max(best, same);
        }
    return drawn > 0 && best * 10 >= drawn * 9;
}

TEST_F(HierarchyPageTest, TheMoveButtonsShowTheUpAndDownPicturesAndTakeTheKeys)
{
    const std::filesystem::path images = wq::test::ProgramInstallEnvironment::Root() / "resource/images";
    ASSERT_TRUE(wq::pictures::WritePictures(images));
    const auto file = [&](const char* name) { return QImage(QString::fromStdString((images / "icons" / name).string())); };
    Open([&](CProPageContainerDialog&, CPageVantorHierarchySetting& page) {
        auto* up = dynamic_cast<CButtonST*>(page.GetDlgItem(IDC_HIERARCHY_UP));
        auto* down = dynamic_cast<CButtonST*>(page.GetDlgItem(IDC_HIERARCHY_DOWN));
        ASSERT_NE(up, nullptr) << "a picture button";
        ASSERT_NE(down, nullptr);
        page.SelectChannel(1);
        EXPECT_TRUE(ShowsPicture(*up, file("up-n.bmp")));
        EXPECT_TRUE(ShowsPicture(*down, file("down-n.bmp")));
        page.SelectChannel(0);
        EXPECT_FALSE(up->IsWindowEnabled());
        EXPECT_TRUE(ShowsPicture(*up, file("up-d.bmp"))) << "the first channel cannot go up";
        // Space on the down button moves the first channel down.
        down->SetFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(page.Order(), (std::vector<CString>{u"B", u"A", u"C", u"D"}));
    });
}

} // namespace
} // namespace pelion::settings::test
