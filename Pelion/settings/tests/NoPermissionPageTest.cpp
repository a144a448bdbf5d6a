// The no-permission page: its notice stays in the middle of the page at any size, and a set of
// pages that holds it still validates and reports no change.

#include "Pelion/settings/pages/CPageNoPermission.h"
#include "platform/mfc/QtBridge.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

/** The box around the page's red pixels (the notice's letters). */
QRect RedBox(CWnd& page)
{
    const QImage shot = wq::mfc::GrabWindow(page.m_hWnd).convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST(NoPermissionPageTest, TheNoticeStaysCentredAsThePageIsResized)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 500), nullptr, 0));
    CPageNoPermission page(nullptr);
    ASSERT_TRUE(page.Create(page.m_nIDHelp, &frame));
    page.ShowWindow(SW_SHOW);
    for (const CSize size : {CSize(600, 400), CSize(300, 220)}) {
        page.MoveWindow(0, 0, size.cx, size.cy);
        CRect client;
        page.GetClientRect(&client);
        const QRect box = RedBox(page);
        ASSERT_FALSE(box.isEmpty()) << size.cx;
        EXPECT_GT(box.height(), 12) << "a large font";
        EXPECT_NEAR(box.center().x(), client.Width() / 2, 3) << size.cx;
        EXPECT_NEAR(box.center().y(), client.Height() / 2, 4) << size.cx;
    }
    EXPECT_TRUE(page.Validate());
    EXPECT_FALSE(page.IsModified());
    EXPECT_FALSE(page.IsSecondaryModified());
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
