// Draws the inspection tool off-screen into the folder given on the command line: a recording
// file with a GOP and a packet selected, and a storage index.

#include "Fenwick/CDlgFmfViewer.h"
#include "Fenwick/CFenwickApp.h"
#include "Fenwick/CFenwickView.h"
#include "Fenwick/CMainFrame.h"
#include "Fenwick/FenwickMessage.h"
#include "Fenwick/tests/FenwickSamples.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/registry/Registry.h"
#include "platform/win/MessagePump.h"
#include "testing/support/TempDir.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

// Builds sample files in a temporary folder, drives the real application over them and saves two
// window pictures, counting each one that fails. The exit code is 0 only when no picture failed; a
// tool that does not start ends the run with 1 at once.
int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    fenwick::SetMessageSink([](const std::string& text) { std::fprintf(stderr, "fenwick: %s\n", text.c_str()); });
    wq::testing::TempDir dir("fenwick-shots");
    platform::registry::SetUserRoot(dir / "config"); // the recent files stay in the pictures' folder
    std::filesystem::create_directories(dir / "ava");
    fenwick::test::WriteRecording(dir / "ava/0001.ava", dir / "ava/0001.pmf");
    fenwick::test::WriteIndex(dir / "storage.fmf", {{"0001", fenwick::test::kT0, fenwick::test::kT0 + 5},
                                                       {"0002", fenwick::test::kT0 + 5, fenwick::test::kT0 + 300},
                                                       {"0003", 0, 0}});
    int failures = 0;
    {
        // The inner block ends the application's life before the message sink is taken away below,
        // and while the temporary folder still exists.
        CFenwickApp app;
        app.m_nCmdShow = SW_SHOW;
        if (!app.InitInstance())
            return 1;
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        frame->MoveWindow(0, 0, 1300, 860);
        app.OpenPath(CString(wq::afx::FromUtf8(dir / "ava/0001.ava").c_str()));
        wq::win::PumpMessages();
        if (auto* view = dynamic_cast<CFenwickView*>(frame->MDIGetActive()->GetActiveView())) {
            auto* tree = dynamic_cast<CXTTreeCtrl*>(view->GetDlgItem(fenwick::IDC_TREE_GOP));
            HTREEITEM gop = tree->GetRootItem();
            // The GOP comes first because its selection is what puts its packets into the tree;
            // before that, GetChildItem has no packet to give.
            tree->SelectItem(gop);
            tree->SelectItem(tree->GetChildItem(gop));
        }
        // Several rounds, since handling one event can post others, such as a layout that asks for
        // a repaint.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        failures += !wq::test::SaveWindowShot(frame->m_hWnd, folder, "fenwick");

        app.OpenPath(CString(wq::afx::FromUtf8(dir / "storage.fmf").c_str()));
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        // An index that opened no dialog counts as a failed picture, so a missing file cannot pass
        // for success.
        if (!frame->IndexDialogs().empty())
            failures += !wq::test::SaveWindowShot(frame->IndexDialogs().back()->m_hWnd, folder, "fenwick_index");
        else
            ++failures;
        frame->DestroyWindow();
    }
    fenwick::SetMessageSink(nullptr);
    return failures == 0 ? 0 : 1;
}
