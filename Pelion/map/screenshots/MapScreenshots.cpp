// Draws the map view off-screen and writes its picture into the folder given on the command line:
// a floor plan with camera placements in several states, an input and an output, as the main view
// resolves them.

#include "Pelion/map/CMapView.h"
#include "platform/webview/WebBrowser.h"
#include "testing/support/TempDir.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_unicode.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

/** A recorder 10.0.0.5 with cameras 1 to 4 in the states normal, recording, video lost and
 *  alarm, and the input DI1 and output DO1 of camera 1. */
class PlanOperation final : public CMapOperation {
public:
    void AddMapView(CMapView*) override {}
    void RemoveMapView(CMapView*) override {}
    bool QueryDeviceInfo(LPCTSTR type, LPCTSTR, LPCTSTR channel, LPCTSTR point, MapDeviceInfo* info) override
    {
        const CString kind(type);
        if (kind == u"channel") {
            info->kind = 1;
            info->channelState = std::atoi(CString(channel).ToUtf8().c_str()) - 1;
            info->displayText = CString(u"Channel: Camera ") + channel;
        } else {
            info->kind = kind == u"channel-di" ? 2 : 3;
            info->enabled = true;
            info->active = info->alarm = kind == u"channel-di";
            info->displayText = CString(kind == u"channel-di" ? u"DI: " : u"DO: ") + point;
        }
        return true;
    }
    CString GetDragString(LPCTSTR, LPCTSTR, LPCTSTR) override { return CString(); }
    bool GetDragInfo(LPCTSTR, LPCTSTR, LPCTSTR, CString&, CString&, CString&) override { return false; }
    void DoubleClickElement(LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR) override {}
    bool IsMapAutoFit(CString) override { return false; }
};

void Icon(const std::string& path, QColor colour, bool round)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(Qt::black, 2));
    if (round)
        painter.drawEllipse(3, 3, 26, 26);
    else
        painter.drawRoundedRect(3, 7, 26, 18, 4, 4);
    painter.end();
    image.save(QString::fromStdString(path));
}

bool Wait(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

constexpr char kPlan[] = R"(<html><body style="margin:0; font-family: sans-serif; background: #f4f1ea">
<div style="position:absolute; left:20px; top:20px; width:560px; height:330px; border:4px solid #555"></div>
<div style="position:absolute; left:300px; top:20px; width:4px; height:220px; background:#555"></div>
<div style="position:absolute; left:20px; top:200px; width:200px; height:4px; background:#555"></div>
<div style="position:absolute; left:40px; top:40px; color:#333">Lobby</div>
<div style="position:absolute; left:320px; top:40px; color:#333">Store room</div>
<div style="position:absolute; left:40px; top:220px; color:#333">Loading bay</div>
<img type="channel" nvr-ip="10.0.0.5" channel-id="1" src-n="n.png" src-r="r.png" src-vl="vl.png" src-a="a.png"
     style="position:absolute; left:120px; top:100px">
<img type="channel" nvr-ip="10.0.0.5" channel-id="2" src-n="n.png" src-r="r.png" src-vl="vl.png" src-a="a.png"
     style="position:absolute; left:420px; top:110px">
<img type="channel" nvr-ip="10.0.0.5" channel-id="3" src-n="n.png" src-r="r.png" src-vl="vl.png" src-a="a.png"
     style="position:absolute; left:120px; top:280px">
<img type="channel" nvr-ip="10.0.0.5" channel-id="4" src-n="n.png" src-r="r.png" src-vl="vl.png" src-a="a.png"
     style="position:absolute; left:480px; top:290px">
<img type="channel-di" nvr-ip="10.0.0.5" channel-id="1" point="DI1" src-di-inactive="di.png" src-di-active-alarm="dia.png"
     style="position:absolute; left:310px; top:260px">
<img type="channel-do" nvr-ip="10.0.0.5" channel-id="1" point="DO1" src-do-inactive="do.png" src-do-active="doa.png"
     style="position:absolute; left:360px; top:260px">
<a href="second.htm" style="position:absolute; left:30px; top:365px">Second floor</a>
</body></html>)";

} // namespace

int main(int argc, char** argv)
{
    // The browser's flags for a machine without a display or GPU, unless the caller set its own.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    wq::testing::TempDir dir("wq-map-shots");
    std::ofstream(dir / "plan.htm") << kPlan;
    Icon(dir / "n.png", QColor(90, 160, 90), false);
    Icon(dir / "r.png", QColor(200, 60, 60), false);
    Icon(dir / "vl.png", QColor(130, 130, 130), false);
    Icon(dir / "a.png", QColor(240, 170, 0), false);
    Icon(dir / "di.png", QColor(120, 160, 220), true);
    Icon(dir / "dia.png", QColor(240, 80, 40), true);
    Icon(dir / "do.png", QColor(200, 200, 200), true);
    Icon(dir / "doa.png", QColor(60, 200, 120), true);
    CMapView::SetTempFolderSource([&] { return wq::Utf8ToUtf16(dir / "frames"); });

    int failures = 0;
    {
        PlanOperation operation;
        CWnd frame;
        frame.CreateEx(0, u"MapShot", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 420), nullptr, 0);
        auto* view = new CMapView;
        view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 420), &frame, 1);
        view->OnInitialUpdate();
        view->SetMapOperation(&operation);
        view->Navigate3(wq::Utf8ToUtf16(dir / "plan.htm").c_str());
        bool drawn = Wait([&] { return view->GetCompletedPages() > 0; });
        // The images are swapped after the load: wait until the page has drawn every one of them.
        bool ready = false;
        while (drawn && !ready) {
            bool answered = false;
            view->Browser().RunScript(
                u"Array.prototype.every.call(window.frames[0].document.images, function (i) { return i.complete && "
                u"i.naturalWidth > 0; })",
                [&](const wq::webview::ScriptValue& v) { ready = v.flag, answered = true; });
            drawn = Wait([&] { return answered; });
        }
        QDeadlineTimer settle(500); //< one more frame of the page's own drawing
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!drawn || !wq::test::SaveWindowShot(frame.m_hWnd, folder, "map_view"))
            ++failures;
        frame.DestroyWindow();
    }
    CMapView::SetTempFolderSource({});
    return failures == 0 ? 0 : 1;
}
