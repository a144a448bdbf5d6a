// What of a video window shows on its native window: its ancestors cut it, and what is stacked
// above it covers it, whatever that paints.

#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/video/ScreenTargets.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using wq::mfc::video::UncoveredArea;

namespace {

/** A shown 400 x 300 window holding a 150 x 300 column at its left, which holds the video window
 *  at (50, 50), 200 x 100: the column cuts it at x = 150. */
struct Tree {
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    QWidget* below = new QWidget(top.get()); //< made before the column: stacked under it
    QWidget* column = new QWidget(top.get());
    QWidget* video = new QWidget(column);

    Tree()
    {
        top->setGeometry(0, 0, 400, 300);
        below->setGeometry(0, 0, 400, 300);
        column->setGeometry(0, 0, 150, 300);
        video->setGeometry(50, 50, 200, 100);
        top->show();
    }
    QRegion uncovered() const { return UncoveredArea(video, QRect(0, 0, 200, 100), top.get()); }
    /** A widget of `parent` made now, so stacked above what was there. */
    QWidget* above(QWidget* parent, QRect place) const
    {
        auto* widget = new QWidget(parent);
        widget->setGeometry(place);
        widget->show();
        return widget;
    }
};

TEST(ScreenTargetsTest, TheVideoWindowShowsWhereNothingAboveItCoversIt)
{
    const QRegion cut(QRect(50, 50, 100, 100)); // the column's part of the video window
    const struct {
        const char* name;
        std::function<void(Tree&)> change;
        QRegion expected;
    } cases[] = {
        {"the column cuts it; what lies beneath covers nothing", [](Tree&) {}, cut},
        {"a sibling above it covers its part", [](Tree& t) { t.above(t.column, QRect(100, 60, 20, 30)); },
         cut - QRect(100, 60, 20, 30)},
        {"a hidden sibling covers nothing",
         [](Tree& t) { t.above(t.column, QRect(100, 60, 20, 30))->hide(); }, cut},
        {"a sibling of its ancestor stacked above the ancestor covers it",
         [](Tree& t) { t.above(t.top.get(), QRect(40, 120, 300, 100)); }, cut - QRect(40, 120, 300, 100)},
        {"a sibling it was raised above covers nothing", [](Tree& t) {
             t.above(t.column, QRect(60, 60, 10, 10));
             t.video->raise();
         },
         cut},
        {"a sibling raised above it again covers it", [](Tree& t) {
             QWidget* other = t.above(t.column, QRect(60, 60, 10, 10));
             t.video->raise();
             other->raise();
         },
         cut - QRect(60, 60, 10, 10)},
        {"one lowered beneath it covers nothing", [](Tree& t) { t.above(t.column, QRect(60, 60, 10, 10))->lower(); },
         cut},
        {"its own children cover it", [](Tree& t) { t.above(t.video, QRect(0, 0, 20, 20)); },
         cut - QRect(50, 50, 20, 20)},
        {"a window of its own over it is the window system's", [](Tree& t) {
             QWidget* tool = t.above(t.top.get(), QRect(0, 0, 400, 300));
             tool->setWindowFlags(Qt::Tool);
             tool->show();
         },
         cut},
    };
    for (const auto& c : cases) {
        Tree tree;
        c.change(tree);
        EXPECT_EQ(tree.uncovered(), c.expected) << c.name;
    }
}

TEST(ScreenTargetsTest, ANativeVideoWindowIsItsOwnOrigin)
{
    Tree tree;
    tree.above(tree.video, QRect(10, 10, 5, 5));
    EXPECT_EQ(UncoveredArea(tree.video, QRect(0, 0, 200, 100), tree.video), QRegion(0, 0, 200, 100) - QRect(10, 10, 5, 5));
}

} // namespace
