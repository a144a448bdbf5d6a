// Video windows: frames the software device presents show in the windows they were presented to.

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/video/VideoWall.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using wq::mfc::video::VideoWall;

TEST(VideoWndTest, SixteenTilesShowTheirPresentedFrames)
{
    VideoWall wall(400, 320);
    // black before the first frame
    const QImage before = wq::mfc::GrabWindow(wall.Tile(5).m_hWnd);
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(before.pixelColor(before.width() / 2, before.height() / 2), QColor(Qt::black));

    ASSERT_TRUE(wall.PresentTestFrames());
    QCoreApplication::processEvents(); // the repaint requests the render side queued
    const QImage shot = wq::mfc::GrabWindow(wall.Window().m_hWnd);
    for (int i = 0; i < VideoWall::kTiles; ++i) {
        EXPECT_EQ(wall.Tile(i).PresentedFrames(), 1) << "tile " << i;
        CRect r;
        wall.Tile(i).GetWindowRect(&r);
        wall.Window().ScreenToClient(&r);
        // a point of the tile away from its bar
        const int y = i < VideoWall::kTiles / 2 ? r.bottom - 3 : r.top + 2;
        EXPECT_EQ(shot.pixel(r.left + 2, y) & 0xFFFFFFu, VideoWall::TileColour(i) & 0xFFFFFFu) << "tile " << i;
    }
}
