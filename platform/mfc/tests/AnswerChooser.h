#pragma once

// The file chooser in GUI tests: answered once it is open, as the user would (links Qt6::Widgets).

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>

namespace wq::mfc::test {

/** Answers the next file chooser that opens: the whole `path` typed into its name box and OK, or
 *  Cancel when empty (whatever folder the chooser shows, a whole path names the file). An OK the
 *  chooser refuses for now is given again on the next tick; after ten seconds the chooser is
 *  cancelled, so that a failing test ends instead of waiting in the chooser. */
inline void AnswerChooser(const QString& path)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path, ticks = 0]() mutable {
        const bool giveUp = ++ticks > 1000;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                if (path.isEmpty() || giveUp) {
                    dialog->reject();
                } else {
                    dialog->selectFile(path);
                    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                        name->setText(path);
                    static_cast<QDialog*>(dialog)->accept(); // the chooser's own accept, which checks the file
                    if (dialog->isVisible())
                        return; // not taken yet
                }
                poll->deleteLater();
                return;
            }
        if (giveUp)
            poll->deleteLater();
    });
    poll->start();
}

} // namespace wq::mfc::test
