/*
 * Grabs a list with the flat border and a plain one as images and compares their edge pixels, so a
 * change to the frame's colour or thickness shows here.
 */
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPOfficeBorder.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(OfficeBorder, AListIsFramedByTheFlatLineAndKeepsItsClientArea)
{
    wq::toolkit::test::RecordingParent parent;
    ASSERT_TRUE(parent.Make(300, 200));
    CXTPOfficeBorder<CListCtrl> list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 10, 210, 110), &parent, 629));
    CListCtrl plain;
    ASSERT_TRUE(plain.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 120, 210, 190), &parent, 630));
    CRect client;
    list.GetClientRect(&client);
    // The window is 200 wide, so 196 leaves four pixels for the left and right edges together.
    EXPECT_EQ(client.Width(), 196); // the client edge keeps its width

    const QImage framed = wq::mfc::WidgetOf(list.m_hWnd)->grab().toImage();
    const QImage sunken = wq::mfc::WidgetOf(plain.m_hWnd)->grab().toImage();
    const QColor line(GetRValue(XTPOfficeBorderColor()), GetGValue(XTPOfficeBorderColor()), GetBValue(XTPOfficeBorderColor()));
    // In a 200 by 100 window the last column is 199 and the last row 99, so these points lie on
    // the outermost pixels.
    for (const QPoint p : {QPoint(0, 0), QPoint(199, 50), QPoint(100, 99)})
        EXPECT_EQ(framed.pixelColor(p), line) << p.x() << "," << p.y();
    EXPECT_NE(sunken.pixelColor(0, 0), line);
}

} // namespace
