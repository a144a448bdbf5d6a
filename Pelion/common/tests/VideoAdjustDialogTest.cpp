// The video position adjustment driven offscreen: a snapshot handed in or asked of the camera,
// the reply that belongs to the dialog, and the rectangle the mouse leaves.

#include "Pelion/common/dialogs/CDlgHdVideoPosAdjust.h"
#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/QtBridge.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace pelion::res;
using pelion::test::FakeKernel;
using pelion::test::RunModal;

namespace {

// Encodes a plain picture as JPEG in memory, giving the dialog compressed bytes to decode. JPEG is
// lossy, so the tests compare sizes and not pixels.
QByteArray Snapshot(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

CString WindowTextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

class VideoAdjustTest : public ::testing::Test {
protected:
    // The initial rectangle is passed as a pointer to a fixture member, so it stays valid for as
    // long as the test's dialog.
    HdVideoPosAdjustParam Param()
    {
        HdVideoPosAdjustParam param;
        param.vendor = u"arecont";
        param.recorder = GUID{5, 5, 5, {5}};
        param.address = u"10.0.4.9";
        param.initial = &m_initial;
        param.sensorWidth = 1600;
        param.sensorHeight = 1200;
        param.cellSize = 64;
        return param;
    }
    FakeKernel kernel;
    // Every edge lies on a 64-pixel cell boundary: columns 1 to 10 and rows 1 to 8, which makes
    // 576 by 448 sensor pixels.
    RECT m_initial{64, 64, 640, 512};
};

TEST_F(VideoAdjustTest, AHandedSnapshotIsShownAtOnceAndOkReturnsTheRectangle)
{
    // The parameter below takes only a raw pointer into these bytes, so they are held in a local
    // that outlives the dialog.
    const QByteArray jpeg = Snapshot(400, 300);
    HdVideoPosAdjustParam param = Param();
    param.image = reinterpret_cast<const BYTE*>(jpeg.constData());
    param.imageSize = int(jpeg.size());
    CDlgHdVideoPosAdjust dlg(kernel, param);
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        CRect area;
        dlg.Area().GetClientRect(&area);
        // The area takes the picture's own size, not the sensor's 1600 by 1200.
        EXPECT_EQ(CSize(400, 300), area.Size());
        // The number fields are filled on a timer, so its message is sent by hand before they are
        // read.
        dlg.SendMessage(WM_TIMER, CDlgHdVideoPosAdjust::kFieldsTimer);
        CString width;
        dlg.GetDlgItemText(IDC_ADJUST_WIDTH, width);
        // The width is in sensor pixels, 640 - 64 = 576, although the picture on screen is only
        // 400 wide.
        EXPECT_EQ(CString(u"576"), width);
        EXPECT_EQ(CString(u"1600 X 1200"), WindowTextOf(*dlg.GetDlgItem(IDC_ADJUST_SENSOR_SIZE)));
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    // OK without any drag must hand back the starting rectangle unchanged.
    EXPECT_EQ(CRect(m_initial), CRect(dlg.m_result));
    EXPECT_TRUE(kernel.sent.empty()); // nothing asked of the camera
}

TEST_F(VideoAdjustTest, WaitsForItsOwnReplyCountingSecondsAndThenTakesIt)
{
    CDlgHdVideoPosAdjust dlg(kernel, Param());
    const QByteArray jpeg = Snapshot(320, 240);
    const INT_PTR result = RunModal(dlg, [&] {
        // Without a picture there is nothing to adjust, so OK stays disabled until one arrives.
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        // Registrations are keyed by window and message: the dialog has to be listening before a
        // reply can reach it.
        EXPECT_TRUE(kernel.registrations.count({dlg.GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE}));
        // Each wait tick adds one second to the caption, so two of them make 2 secs.
        dlg.SendMessage(WM_TIMER, CDlgHdVideoPosAdjust::kWaitTimer);
        dlg.SendMessage(WM_TIMER, CDlgHdVideoPosAdjust::kWaitTimer);
        EXPECT_EQ(CString(u"Waiting for recieve image... 2 secs"), WindowTextOf(dlg));

        wq::GenericGetImageTag other;
        // Carries a perfectly usable picture under a foreign request id, so only the id can be the
        // reason for ignoring it.
        other.guid = GUID{9, 9, 9, {9}};
        other.data = jpeg.constData();
        other.dataSize = int(jpeg.size());
        wq::KernelNotice notice = wq::MakeNotice(&other);
        dlg.SendMessage(wq::wm_BK_MSG_GENERIC_GETIMAGE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled()); // another window's picture

        // Copies the same bytes and size and changes only the id to the one the fake kernel gave
        // for this dialog's request.
        wq::GenericGetImageTag own = other;
        own.guid = FakeKernel::kImageRequest;
        notice = wq::MakeNotice(&own);
        dlg.SendMessage(wq::wm_BK_MSG_GENERIC_GETIMAGE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        // Taking the picture also ends the count in the caption.
        EXPECT_EQ(CString(u"Size Adjustment"), WindowTextOf(dlg));

        // Drag the rectangle right by about two cells; it snaps to the cell it lands in.
        wq::mfc::GrabWindow(dlg.m_hWnd); // the first paint lays the grid out
        const CRect moving = dlg.Area().Grid().MovingRect();
        // The mouse steps below depend on laid-out cells, so the test stops here if the paint did
        // not produce them.
        ASSERT_FALSE(dlg.Area().Grid().NeedsLayout());
        // Pressing at the centre keeps clear of the resize grip in the corner, so the drag moves
        // the rectangle. The 320-pixel picture stands for 1600 sensor pixels, which makes a cell
        // about 12.8 pixels wide and 30 pixels a little over two cells.
        const CPoint start = moving.CenterPoint();
        dlg.Area().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        dlg.Area().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 30, start.y));
        dlg.Area().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x + 30, start.y));
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    // Exactly one request went out, naming the vendor and the address from the parameters; the
    // foreign reply caused no second one.
    EXPECT_EQ((std::vector<CString>{u"arecont image of 10.0.4.9"}), kernel.sent);
    // The left edge must land on a cell boundary and further right than it began, while the width
    // stays at 576: a move never resizes.
    EXPECT_EQ(0, dlg.m_result.left % 64);
    EXPECT_GT(dlg.m_result.left, m_initial.left);
    EXPECT_EQ(m_initial.right - m_initial.left, dlg.m_result.right - dlg.m_result.left);
    EXPECT_FALSE(kernel.registrations.count({dlg.GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE}));
}

} // namespace
