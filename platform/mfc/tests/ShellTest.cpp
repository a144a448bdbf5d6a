// The desktop's services through the layer: the colour chooser, the shell's open refusing what it
// cannot hand over, and a static that takes clicks once it is given SS_NOTIFY.

#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Shell.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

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

class ClickParent : public CWnd {
public:
    std::vector<UINT> codes;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        codes.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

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

TEST(ShellTest, AStaticGivenNotifyLaterTakesClicks)
{
    ClickParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"Parent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CStatic label;
    ASSERT_TRUE(label.Create(u"link", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 77));
    QWidget* widget = wq::mfc::WidgetOf(label);
    EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents)); // clicks go to the parent
    label.ModifyStyle(0, SS_NOTIFY);
    EXPECT_FALSE(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(parent.codes.size(), 1u);
    EXPECT_EQ(parent.codes[0], static_cast<UINT>(STN_CLICKED));
    label.ModifyStyle(SS_NOTIFY, 0);
    EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    parent.DestroyWindow();
}
