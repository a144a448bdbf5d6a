// Draws the stand-alone player off-screen into the folder given on the command line, playing a
// recording of generated test pictures named on its command line.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/viewer/ViewerOperator.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "LumoPlayer/CKestrelDlg.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

#include <chrono>
#include <cstdio>

// Writes a short recording into the folder, opens it in the real player dialog through a "file:"
// word, and pumps Qt events until the picture time has moved on by more than two seconds or twenty
// seconds have passed. It then saves a picture of the window and removes the recording. A dialog
// that cannot be created gives exit code 1; a player that drew nothing only leaves a line on
// stderr, and the window is still saved.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    wq::sim::TestRecordingSpec spec;
    spec.avaPath = QDir(folder).filePath("lumoplayer-clip.ava").toStdString();
    spec.pmfPath = QDir(folder).filePath("lumoplayer-clip.pmf").toStdString();
    spec.width = 640;
    spec.height = 480;
    spec.seconds = 20;
    wq::sim::WriteTestRecording(spec);
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
    int result = 0;
    {
        // The dialog is given a pointer to this object; declared first, it is destroyed after the
        // dialog.
        CKestrelCommandLineInfo line;
        const std::u16string file = u"file:" + wq::pattern::FromUtf8(spec.avaPath);
        line.ParseParam(file.c_str(), FALSE, FALSE);
        CKestrelDlg dialog(&line);
        if (dialog.Create(CKestrelDlg::IDD, nullptr)) {
            dialog.ShowWindow(SW_SHOW);
            dialog.MoveWindow(0, 0, 960, 700);
            // A few seconds of pictures, bounded.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            double first = 0;
            while (std::chrono::steady_clock::now() < end) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                const double now = dialog.Panel().Info().GetSeekTime();
                // Zero in "first" means no picture time has been seen yet. If the first one is
                // 1300000000, the loop ends once the time passes 1300000002.
                if (first == 0 && now > 1e9)
                    first = now;
                if (first != 0 && now > first + 2)
                    break;
            }
            if (dialog.Viewer()->PresentedFrames() == 0)
                std::fprintf(stderr, "screenshots: the player drew no pictures\n");
            wq::test::SaveWindowShot(dialog.m_hWnd, folder, "lumoplayer");
            dialog.DestroyWindow();
        } else {
            result = 1;
        }
    }
    // The block above has ended, so the dialog is gone before the factory is emptied, the sources
    // are closed and their files are removed.
    CViewerWnd::SetOperatorFactory({});
    wq::DescribeManager_::instance().closeAll();
    QFile::remove(QString::fromStdString(spec.avaPath));
    QFile::remove(QString::fromStdString(spec.pmfPath));
    return result;
}
