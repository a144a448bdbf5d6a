// Draws the pattern window and its tool bar off-screen and writes one PNG per picture into the
// folder given on the command line: a 16-cell pattern in the 4 x 4 layout under its tool bar with
// the layout picker, the same window in an uneven layout with the control strip, and the tool
// bar in tour-list mode.

#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

QString g_folder;

void Save(CWnd& wnd, const char* name)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    wq::test::SaveWindowShot(wnd.m_hWnd, g_folder, name);
}

struct NoStore final : ITourListLoader {
    bool Load(const std::u16string&) override { return true; }
    bool Save(const std::u16string&) override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_folder);

    CWnd host;
    host.CreateEx(0, nullptr, u"Pelion", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 880), nullptr, 0);
    CPatternWnd pattern(16, u"STANDARD-4", false);
    pattern.SetTourListLoader(std::make_unique<NoStore>());
    pattern.CreatePattern(CRect(0, 0, 1300, 800), &host, 1);
    CPatternCtrlWnd bar;
    bar.CreateBar(CRect(0, 800, 1300, 880), &host, 2);
    bar.SetPatternWnd(&pattern);
    pattern.OnViewerFocus(6);
    Save(host, "pattern-window-4x4");

    pattern.ChangeLayout(u"MEGAPIXEL-4");
    pattern.ShowControlBar(true);
    Save(host, "pattern-window-megapixel-with-strip");

    CPatternCtrlWnd::SetNameAsker([](CWnd*, const std::u16string&, const std::vector<std::u16string>&) {
        static int n = 0;
        return std::optional<std::u16string>(std::u16string(u"Tour ") + char16_t(u'A' + n++));
    });
    for (const char16_t* layout : {u"STANDARD-2", u"1+4", u"PANORAMIC-1"}) {
        pattern.SetLayoutMode(true);
        pattern.ChangeLayout(layout);
        bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kAdd);
    }
    Save(bar, "pattern-toolbar-tourlist");
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kLayoutMode);
    Save(bar, "pattern-toolbar-layouts");

    bar.SetPatternWnd(nullptr);
    bar.DestroyWindow();
    pattern.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
