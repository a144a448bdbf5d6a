// The desktop's services through the layer: the colour chooser and the shell's open refusing what
// it cannot hand over.

#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/Shell.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/** Answers the colour chooser once it is open: `colour` and OK, or Cancel when invalid. */
void AnswerChooser(QColor colour)
{
    // looks again until the chooser runs (a loaded machine may take a while to show it)
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, colour] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QColorDialog*>(w); dialog && dialog->isVisible()) {
                if (colour.isValid()) {
                    dialog->setCurrentColor(colour);
                    dialog->accept();
                } else {
                    dialog->reject();
                }
                poll->deleteLater();
                return;
            }
    });
    poll->start();
}

} // namespace

TEST(ShellTest, TheColourChooserStartsFromTheColourAndGivesTheChosenOne)
{
    CColorDialog chosen(RGB(10, 20, 30), CC_FULLOPEN);
    AnswerChooser(QColor(1, 2, 3));
    ASSERT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetColor(), RGB(1, 2, 3));

    CColorDialog cancelled(RGB(10, 20, 30));
    AnswerChooser(QColor());
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(10, 20, 30));
}

TEST(ShellTest, OpenRefusesOtherVerbsCommandLinesAndMissingTargets)
{
    const auto code = [](const WCHAR* verb, const WCHAR* file, const WCHAR* params) {
        return static_cast<int>(reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, verb, file, params, nullptr, SW_SHOWNORMAL)));
    };
    EXPECT_EQ(code(u"print", u"/tmp", nullptr), SE_ERR_ACCESSDENIED);
    EXPECT_EQ(code(u"open", u"/tmp", u"--flag"), SE_ERR_ACCESSDENIED);
    EXPECT_EQ(code(u"open", u"", nullptr), SE_ERR_FNF);
    EXPECT_EQ(code(nullptr, u"/no/such/file/anywhere", nullptr), SE_ERR_FNF);
    EXPECT_EQ(code(u"open", u"http://[::1", nullptr), SE_ERR_FNF); // not a valid address
    EXPECT_TRUE(::MessageBeep(MB_ICONEXCLAMATION));
}
