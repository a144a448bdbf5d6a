// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

using viewer_test::Pump;
using viewer_test::RecordingPattern;

namespace {

// Two cells stand side by side in one host window, the left with viewer id 4 and the right with id
// 5. Both report to the same recording pattern, so a test reads the outcome of a drag from
// pattern.calls and from the fake operator of the cell concerned.
class CellDragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every cell's viewer gets a fake controller of its own.
        CViewerWnd::SetOperatorFactory([this] {
            // The list shares ownership of each fake. The factory captures this fixture, so
            // TearDown has to clear it before the fixture goes away.
            fakes.push_back(std::make_shared<wq::test::FakeViewerOperator>());
            return fakes.back();
        });
        left = std::make_unique<CViewerWndPanel>();
        right = std::make_unique<CViewerWndPanel>();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 300), nullptr, 0));
        int id = 4;
        for (CViewerWndPanel* cell : {left.get(), right.get()}) {
            cell->SetEventHandler(&pattern);
            cell->SetViewerId(id);
            // Id 4 spans x 0 to 320 and id 5 spans 340 to 660, so the cells never overlap inside
            // the 700 pixel host.
            ASSERT_TRUE(cell->CreateCell(CRect((id - 4) * 340, 0, (id - 4) * 340 + 320, 240), &parent, UINT(id)));
            ++id;
        }
        Pump();
    }
    void TearDown() override
    {
        // The drag loops capture locals of the test body by reference, and those are gone by now,
        // so the loop is dropped before anything else is torn down.
        COleDataSource::SetDragLoop({});
        left.reset();
        right.reset();
        parent.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
    }

    QWidget* ViewerWidget(CViewerWndPanel& cell) { return wq::mfc::WidgetOf(*cell.GetViewer()); }
    /** Offers the data to the widget as a drag that enters and drops; whether each was taken. */
    std::pair<bool, bool> DragOnto(QWidget* widget, const QMimeData& data, Qt::DropActions actions)
    {
        // The drop is sent even when the enter was refused, so the two results are independent
        // answers. The events only point at the data, which stays the caller's and must outlive
        // both calls.
        QDragEnterEvent enter(QPoint(40, 40), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent drop(QPointF(40, 40), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        return {enter.isAccepted(), drop.isAccepted()};
    }
    wq::test::FakeViewerOperator& FakeOf(CViewerWndPanel& cell)
    {
        // The cast holds because the factory set in SetUp hands out nothing but FakeViewerOperator
        // objects.
        return *static_cast<wq::test::FakeViewerOperator*>(cell.GetViewer()->GetOperator());
    }

    std::vector<std::shared_ptr<wq::test::FakeViewerOperator>> fakes;
    RecordingPattern pattern;
    CWnd parent;
    std::unique_ptr<CViewerWndPanel> left;
    std::unique_ptr<CViewerWndPanel> right;
};

TEST_F(CellDragDropTest, AViewerDraggedOntoAnotherCellOfThePatternSwapsThem)
{
    left->OpenStream(u"10.0.0.9", 60001, wq::ChannelId{2, 0}, 1, true);
    std::u16string carried;
    std::pair<bool, bool> taken;
    // This function stands in for the modal drag loop and plays the other half of the gesture: it
    // reads the payload, then drops it on the right cell before returning the effect to the drag's
    // source.
    COleDataSource::SetDragLoop([&](const COleDataSource& source, DROPEFFECT allowed) {
        EXPECT_TRUE(allowed & DROPEFFECT_MOVE);
        const CLIPFORMAT format = RegisterClipboardFormatW(viewer_dnd::kTransferFormat);
        // A payload that cannot be read becomes an empty string, so the find checks after the drag
        // fail instead of the test reading a missing value.
        carried = viewer_dnd::ReadArchivedString(source.Data().at(format)).value_or(u"");
        std::unique_ptr<QMimeData> data(source.ToolkitData());
        taken = DragOnto(ViewerWidget(*right), *data, Qt::CopyAction | Qt::MoveAction);
        return DROPEFFECT_MOVE;
    });
    // The user presses on the left viewer and moves: the viewer is dragged.
    QWidget* from = ViewerWidget(*left);
    QTest::mousePress(from, Qt::LeftButton, {}, QPoint(50, 50));
    // The event names no changed button but lists the left one as held, which is how Qt describes
    // a move during a press. It lies 20 pixels to the right of the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 50), from->mapToGlobal(QPointF(70, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(from, &move);
    QTest::mouseRelease(from, Qt::LeftButton, {}, QPoint(70, 50));
    EXPECT_NE(carried.find(u"wq:swap"), std::u16string::npos);
    EXPECT_NE(carried.find(u"source_viewer='4'"), std::u16string::npos);
    EXPECT_TRUE(taken.first);
    EXPECT_TRUE(taken.second);
    ASSERT_FALSE(pattern.calls.empty());
    // The receiving cell comes first and the source second: the drop landed on 5 and the payload
    // named 4.
    EXPECT_EQ(pattern.calls.back(), "swap 5 4");
}

// The trees drag a channel with the link effect alone and the cell answers the move effect: the
// drop target makes the answer one the drag allows, so the channel drops and opens.
TEST_F(CellDragDropTest, AChannelDraggedAsTheTreesDragItOpensInTheCell)
{
    const CLIPFORMAT format = RegisterClipboardFormatW(viewer_dnd::kTransferFormat);
    COleDataSource source;
    source.CacheData(format, viewer_dnd::ArchiveString(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='urn:x'>"
                                                       u"<wq:channel vantor_ip='10.0.0.7' vantor_stream_port='60011' channel_id='3:0'/>"
                                                       u"</wq:msgbody>"));
    std::unique_ptr<QMimeData> data(source.ToolkitData());
    // One data object serves all three rounds: link alone, move with link, and copy with move. The
    // cell has to take the channel under each set of allowed actions.
    for (const Qt::DropActions actions : {Qt::DropActions(Qt::LinkAction), Qt::MoveAction | Qt::LinkAction, Qt::CopyAction | Qt::MoveAction}) {
        SCOPED_TRACE(int(actions));
        // The fake keeps its calls from earlier rounds, so only those after this count may prove
        // that the present drop opened the stream.
        const size_t before = FakeOf(*right).calls().size();
        EXPECT_EQ(DragOnto(ViewerWidget(*right), *data, actions), std::make_pair(true, true));
        const std::vector<std::string> calls = FakeOf(*right).calls();
        EXPECT_TRUE(std::any_of(calls.begin() + std::ptrdiff_t(before), calls.end(), [](const std::string& c) {
            return c.rfind("openStream", 0) == 0 && c.find("10.0.0.7,60011") != std::string::npos;
        }));
        EXPECT_EQ(pattern.calls.back(), "focus 5");
    }
}

TEST_F(CellDragDropTest, ARecordingDroppedFromTheDesktopPlaysWithTheIndexBesideIt)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/rec/gate.ava.ava"))});
    const auto [entered, dropped] = DragOnto(ViewerWidget(*right), files, Qt::CopyAction | Qt::LinkAction);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(dropped);
    // Only the final extension is replaced.
    EXPECT_TRUE(FakeOf(*right).called("openFile(/rec/gate.ava.ava,/rec/gate.ava.pmf)"));
    EXPECT_EQ(pattern.calls.back(), "focus 5");

    QMimeData other;
    // The extension is matched with its case: .AVA in capitals is refused on entering, where .ava
    // was taken.
    other.setUrls({QUrl::fromLocalFile(QStringLiteral("/rec/gate.AVA"))});
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction | Qt::LinkAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ViewerWidget(*right), &enter);
    EXPECT_FALSE(enter.isAccepted()); //< not a recording of this program

    QMimeData text;
    text.setText(QStringLiteral("hello"));
    // Plain text without file addresses is refused at both stages.
    EXPECT_EQ(DragOnto(ViewerWidget(*right), text, Qt::CopyAction), std::make_pair(false, false));
}

TEST_F(CellDragDropTest, ACtrlClickDragsTheViewersRegionAsARegionPayload)
{
    left->OpenStream(u"10.0.0.9", 60001, wq::ChannelId{2, 0}, 1, true);
    // The picture is given the full size of the viewer inside a 320 by 240 cell, 314 by 234, so
    // the press at (50, 50) falls on the picture.
    FakeOf(*left).answers.pictureRect = RECT{0, 0, 314, 234};
    std::u16string carried;
    COleDataSource::SetDragLoop([&](const COleDataSource& source, DROPEFFECT) {
        const CLIPFORMAT format = RegisterClipboardFormatW(viewer_dnd::kTransferFormat);
        carried = viewer_dnd::ReadArchivedString(source.Data().at(format)).value_or(u"");
        // No drop is played here; the test looks only at what the drag carries.
        return DROPEFFECT_NONE;
    });
    // There is no move between press and release: with Ctrl held, the click alone has to start the
    // drag, unlike the swap, which needs a move.
    QTest::mousePress(ViewerWidget(*left), Qt::LeftButton, Qt::ControlModifier, QPoint(50, 50));
    QTest::mouseRelease(ViewerWidget(*left), Qt::LeftButton, {}, QPoint(50, 50));
    // The payload names its source by viewer id 4, and the region is 0 with none added to the
    // viewer.
    EXPECT_NE(carried.find(u"<wq:roi source_monitor='1' source_viewer='4' source_region='0'/>"), std::u16string::npos)
        << std::string(carried.begin(), carried.end());
}

TEST_F(CellDragDropTest, ARegionDroppedOnAnotherCellMakesItThatRegionsViewer)
{
    // The payload carries only the number of the source viewer, so the pattern must be able to
    // turn 4 into the left cell. Without this table the drop would find no source.
    pattern.cells = {{4, left.get()}, {5, right.get()}};
    left->OpenStream(u"10.0.0.9", 60001, wq::ChannelId{2, 0}, 1, true);
    FakeOf(*left).answers.pictureRect = RECT{0, 0, 314, 234};
    // The left viewer hands back a pointer to its region, which the checks below use as the
    // region's identity.
    ViewerRoi* door = left->GetViewer()->AddRoi(u"door", 0.1f, 0.1f, 0.4f, 0.4f); //< selected
    std::pair<bool, bool> taken;
    COleDataSource::SetDragLoop([&](const COleDataSource& source, DROPEFFECT) {
        std::unique_ptr<QMimeData> data(source.ToolkitData());
        taken = DragOnto(ViewerWidget(*right), *data, Qt::CopyAction | Qt::MoveAction);
        return DROPEFFECT_COPY;
    });
    // A Ctrl click on the left viewer drags its selected region onto the right one.
    QTest::mousePress(ViewerWidget(*left), Qt::LeftButton, Qt::ControlModifier, QPoint(50, 50));
    QTest::mouseRelease(ViewerWidget(*left), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(taken.first);
    EXPECT_TRUE(taken.second);
    EXPECT_EQ(right->GetViewer()->GetRoiSource(), left->GetViewer());
    // Pointers are compared, so the right viewer must show the very region of the left one and not
    // a copy with equal bounds.
    EXPECT_EQ(right->GetViewer()->GetShownRoi(), door);
    EXPECT_TRUE(FakeOf(*left).called("addListener"));
    EXPECT_EQ(pattern.calls.back(), "focus 5");
    // A viewer the pattern does not know, or no region at that place: nothing changes.
    EXPECT_FALSE(right->MakeRoiViewerOf(9, 0));
    EXPECT_FALSE(right->MakeRoiViewerOf(4, 7));
    EXPECT_EQ(right->GetViewer()->GetShownRoi(), door);
}

} // namespace
