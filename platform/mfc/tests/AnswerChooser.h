#pragma once

// The file chooser in GUI tests: answered once it is open, as the user would (links Qt6::Widgets).

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QTimer>

namespace wq::mfc::test {

/** Answers the next file chooser that opens: `path` and OK, or Cancel when empty. */
inline void AnswerChooser(const QString& path)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                if (path.isEmpty()) {
                    dialog->reject();
                } else {
                    dialog->selectFile(path);
                    static_cast<QDialog*>(dialog)->accept(); // the chooser's own accept, which checks the file
                }
                poll->deleteLater();
                return;
            }
    });
    poll->start();
}

} // namespace wq::mfc::test
