// The channel's volume picker driven offscreen against a fake kernel: the recorder's volumes in
// the order of its storage node as blocks with their disks and channels, the first chosen, a
// click choosing another, Tab through the volumes and on to the buttons, and OK refused without
// a choice.

#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pelion::test::FakeKernel;
using pelion::test::MakeUnit;
using pelion::test::RecordingBoxes;
using pelion::test::RunModal;

class AssignVolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit = MakeUnit(u"NVR", u"10.0.3.1");
        unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
        wq::CElementContainer* container = wq::CElementContainer::Of(unit.get());
        for (const auto& [id, name] : {std::pair{u"v1", u"Main"}, std::pair{u"v2", u"Archive"}, std::pair{u"v3", u"Spare"}}) {
            auto volume = std::make_unique<wq::CEleVolume>(unit.get());
            volume->volume_id = id;
            volume->SetName(name);
            if (volume->volume_id == u"v1") {
                // two disks; a recording channel the recorder has and one it no longer has
                for (const auto& [base, bytes] : {std::pair{u"D:\\store\\hd1", u"2147483648"}, std::pair{u"hd2", u"1073741824"}}) {
                    auto disk = std::make_shared<wq::CEleVolmeRepository>(unit.get());
                    disk->base = base;
                    disk->total_space = bytes;
                    volume->repositories.push_back(disk);
                }
                volume->channels.push_back(wq::CEleVolme_RecChannel{u"9", {}, {}, {}, {}, {}, {}});
                volume->channels.push_back(wq::CEleVolme_RecChannel{u"1", {}, {}, {}, {}, {}, {}});
            }
            volumes.push_back(container->Add(std::move(volume)));
            storage.AddElement(volumes.back(), true);
        }
        storage.Add(std::make_shared<wq::CEleWrapper>()); // a node of no volume: not offered
        channel = container->Add(std::make_unique<wq::test::TestChannel>(unit.get(), u"1", u"Gate"));
        kernel.storageNode = &storage;
    }

    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    wq::CEleWrapper storage;
    wq::CElementBase* channel = nullptr;
    std::vector<wq::CEleVolume*> volumes;
    RecordingBoxes boxes;
};

TEST_F(AssignVolumeTest, EachVolumeIsABlockWithItsDisksAndChannelsTheFirstChosenAndAClickChoosesAnother)
{
    CDlgAssignChannelVolume dlg(kernel, channel);
    EXPECT_EQ(IDOK, RunModal(dlg, [&] {
                  const auto& blocks = dlg.Form().Blocks();
                  ASSERT_EQ(3u, blocks.size());
                  EXPECT_EQ(420, dlg.Form().GetTotalSize().cy);
                  CString name;
                  blocks[1]->choice.GetWindowText(name);
                  EXPECT_EQ(CString(u"Archive"), name);
                  EXPECT_EQ(BST_CHECKED, blocks[0]->choice.GetCheck());
                  // the second block's button and channel list in the form, 130 pixels below the first
                  CRect place;
                  blocks[1]->choice.GetWindowRect(&place);
                  dlg.Form().ScreenToClient(&place);
                  EXPECT_EQ(CRect(10, 145, 110, 223), place);
                  blocks[1]->channels.GetWindowRect(&place);
                  dlg.Form().ScreenToClient(&place);
                  EXPECT_EQ(CRect(330, 170, 540, 260), place);

                  const CListCtrl& disks = blocks[0]->disks;
                  ASSERT_EQ(2, disks.GetItemCount());
                  EXPECT_EQ(CString(u"hd1"), disks.GetItemText(0, 0));
                  EXPECT_EQ(CString(u"2.00 GB"), disks.GetItemText(0, 1));
                  EXPECT_EQ(CString(u"hd2"), disks.GetItemText(1, 0));
                  ASSERT_EQ(1, blocks[0]->channels.GetItemCount());
                  EXPECT_EQ(CString(u"Gate"), blocks[0]->channels.GetItemText(0, 0));
                  EXPECT_EQ(0, blocks[1]->disks.GetItemCount());

                  QWidget* second = wq::mfc::WidgetOf(blocks[1]->choice);
                  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
                  EXPECT_EQ(BST_UNCHECKED, blocks[0]->choice.GetCheck());
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    EXPECT_EQ(CString(u"v2"), dlg.Volume());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AssignVolumeTest, TabWalksTheVolumesThenLeavesForTheButtons)
{
    CDlgAssignChannelVolume dlg(kernel, channel);
    RunModal(dlg, [&] {
        const auto& blocks = dlg.Form().Blocks();
        ASSERT_EQ(3u, blocks.size());
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        const HWND ok = dlg.GetDlgItem(IDOK)->GetSafeHwnd();
        ::SetFocus(ok);
        tab(); // the first Tab after the form was made goes into it
        EXPECT_EQ(blocks[0]->choice.GetSafeHwnd(), ::GetFocus());
        tab();
        EXPECT_EQ(blocks[1]->choice.GetSafeHwnd(), ::GetFocus());
        tab();
        EXPECT_EQ(blocks[2]->choice.GetSafeHwnd(), ::GetFocus());
        tab(); // from the last volume to the dialog's first button
        EXPECT_EQ(ok, ::GetFocus());
        tab(); // and from there to the next button
        EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->GetSafeHwnd(), ::GetFocus());
        tab(); // anywhere else: back to the first volume
        EXPECT_EQ(blocks[0]->choice.GetSafeHwnd(), ::GetFocus());
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(AssignVolumeTest, EveryFormTakesItsOwnFirstTab)
{
    // Two forms alive at once: a Tab taken by one does not count for the other.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 900), nullptr, 0));
    CButton button;
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 860, 60, 880), &host, IDOK));
    CFormViewAssignVoluemStorage forms[2];
    for (int i = 0; i < 2; ++i) {
        pelion::CommonResources resources; // the form's template
        ASSERT_TRUE(forms[i].Create(&host, CRect(0, 430 * i, 600, 430 * i + 420)));
        for (wq::CEleVolume* volume : volumes)
            forms[i].AddVolume(volume, nullptr, unit.get());
    }
    const auto tabIn = [](CFormViewAssignVoluemStorage& form) {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        EXPECT_TRUE(form.PreTranslateMessage(&msg));
    };
    for (CFormViewAssignVoluemStorage& form : forms) {
        button.SetFocus();
        tabIn(form);
        ASSERT_FALSE(form.Blocks().empty());
        EXPECT_EQ(form.Blocks()[0]->choice.GetSafeHwnd(), ::GetFocus()) << "the form's first Tab goes into it";
    }
    host.DestroyWindow();
}

TEST_F(AssignVolumeTest, OkWithoutAChoiceIsRefusedAndTheDialogStays)
{
    kernel.storageNode = nullptr; // a recorder without volumes
    CDlgAssignChannelVolume dlg(kernel, channel);
    EXPECT_EQ(IDCANCEL, RunModal(dlg, [&] {
                  EXPECT_TRUE(dlg.Form().Blocks().empty());
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
                  EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
                  dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
              }));
    EXPECT_TRUE(dlg.Volume().IsEmpty());
    EXPECT_EQ((std::vector<CString>{u"Please select a storage!"}), boxes.texts);
}

} // namespace
