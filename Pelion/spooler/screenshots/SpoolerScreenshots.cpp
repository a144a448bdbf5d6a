// Draws the spooler window off-screen and writes it as a PNG into the folder given on the command
// line: a snapshot, a clip being exported, a finished clip and a failed one, two of them ticked;
// then its save dialog for the two ticked jobs, the snapshot saved and the clip running.

#include "Pelion/spooler/jobs/CSpoolerElementClip.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/CSpoolerSaveItemDlg.h"
#include "Pelion/spooler/window/CSpoolerWnd.h"
#include "testing/support/SilentBoxes.h"
#include "testing/support/TempDir.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_unicode.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

/** A small JPEG picture: a gradient with a mark, as a thumbnail would be. */
std::shared_ptr<std::vector<uint8_t>> Thumbnail(QColor tint)
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 160, 120);
    gradient.setColorAt(0, tint);
    gradient.setColorAt(1, tint.darker(300));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawRect(50, 30, 60, 60);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    QTemporaryDir spoolerFolder;

    CWnd host;
    host.CreateEx(0, nullptr, u"Spooler", WS_POPUP | WS_VISIBLE, CRect(0, 0, 660, 260), nullptr, 0);
    wq::CSpoolerManager manager(nullptr, &host);
    const std::u16string path = wq::Utf8ToUtf16(spoolerFolder.path().toStdString() + "/");
    manager.SetSpoolerFolderSource([path] { return path; });

    auto snapshot = std::make_shared<wq::CSpoolerElementSnapshot>(u"admin-Lobby-2026_12_17_09_30_12_120");
    snapshot->SetExtension(u"jpg");
    snapshot->SetData(Thumbnail(QColor(70, 130, 180)));
    snapshot->SetSize(snapshot->GetDataLength());
    snapshot->SetPath(path + snapshot->GetName() + u".jpg");
    manager.AddElement(snapshot, false);
    const struct {
        const char16_t* name;
        double progress;
        int error;
        QColor tint;
    } clips[] = {
        {u"admin-Gate-2026_12_17_09_00_00-2026_12_17_09_05_00", 0.375, 0, QColor(120, 160, 90)},
        {u"admin-Yard-2026_12_17_08_00_00-2026_12_17_08_03_00", 1.0, 0, QColor(160, 110, 80)},
        {u"admin-Dock-2026_12_17_07_00_00-2026_12_17_07_10_00", 0.2, 3, QColor(110, 110, 150)},
    };
    for (const auto& c : clips) {
        auto clip = std::make_shared<wq::CSpoolerElementClip>(c.name);
        clip->SetExtension(u"ava");
        clip->SetSize(48 * 1024 * 1024);
        clip->SetData(Thumbnail(c.tint));
        clip->SetPath(path + c.name + u".jpg");
        clip->SetProgressFraction(c.progress);
        if (c.error != 0)
            clip->OnExportError(c.error);
        manager.AddElement(clip, false);
    }

    wq::CSpoolerWnd window(&manager);
    window.Create(&host, CRect(0, 0, 660, 260));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    const auto& tiles = window.GetContainer().GetItems();
    if (tiles.size() >= 2) {
        tiles[0]->SetChecked(true);
        tiles[1]->SetChecked(true);
    }
    window.SendMessage(WM_TIMER, wq::CSpoolerWnd::kStateTimer, 0);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    bool saved = wq::test::SaveWindowShot(window.m_hWnd, folder, "spooler_window");

    // The save dialog: the snapshot copied into the folder, the clip on its way.
    wq::test::SilentBoxes boxes;
    QTemporaryDir target;
    window.GetContainer().SaveCheckedItems();
    wq::CSpoolerSaveItemDlg& dialog = window.GetContainer().GetSaveDialog();
    CRect place; // its own size, at the corner
    dialog.GetWindowRect(&place);
    dialog.MoveWindow(0, 0, place.Width(), place.Height(), TRUE);
    dialog.SetFolder(target.path().toStdU16String().c_str());
    if (!tiles.empty())
        wq::testing::WriteFile(wq::Utf16ToUtf8(tiles[0]->GetJob()->GetPath()), "picture");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    dialog.PollCurrentJob();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    saved = wq::test::SaveWindowShot(dialog.m_hWnd, folder, "spooler_save_dialog") && saved;
    window.DestroyWindow();
    host.DestroyWindow();
    return saved ? 0 : 1;
}
