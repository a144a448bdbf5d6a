// Draws the test-pattern program's window off-screen into the folder given on the command line.

#include "Daskel/CDaskelDlg.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    CDaskelDlg dialog;
    if (!dialog.Create(CDaskelDlg::IDD, nullptr))
        return 1;
    dialog.ShowWindow(SW_SHOW);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    wq::test::SaveWindowShot(dialog.m_hWnd, folder, "daskel");
    dialog.DestroyWindow();
    return 0;
}
