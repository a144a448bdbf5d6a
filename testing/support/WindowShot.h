#pragma once

// For the screenshot programs: one window's picture written as a PNG file.

#include "platform/mfc/QtBridge.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace wq::test {

/** Writes the window as it looks now to `<folder>/<name>.png` and prints the path; says on
 *  standard error and returns false when it cannot. */
inline bool SaveWindowShot(HWND window, const QString& folder, const char* name)
{
    const QImage shot = wq::mfc::GrabWindow(window);
    const QString path = QDir(folder).filePath(QString::fromUtf8(name) + ".png");
    if (shot.isNull() || !shot.save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace wq::test
