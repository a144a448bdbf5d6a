// The channel's volume picker driven offscreen against a fake kernel: the recorder's volumes in
// the order of its storage node, the first chosen, a click choosing another, and OK refused
// without a choice.

#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/QtBridge.h"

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
        for (const auto& [id, name] : {std::pair{u"v1", u"Main"}, std::pair{u"v2", u"Archive"}}) {
            auto volume = std::make_unique<wq::CEleVolume>(unit.get());
            volume->volume_id = id;
            volume->SetName(name);
            storage.AddElement(container->Add(std::move(volume)), true);
        }
        storage.Add(std::make_shared<wq::CEleWrapper>()); // a node of no volume: not offered
        channel = container->Add(std::make_unique<wq::test::TestChannel>(unit.get(), u"1", u"Gate"));
        kernel.storageNode = &storage;
    }

    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    wq::CEleWrapper storage;
    wq::CElementBase* channel = nullptr;
    RecordingBoxes boxes;
};

TEST_F(AssignVolumeTest, TheRecordersVolumesAreOfferedTheFirstChosenAndAClickChoosesAnother)
{
    CDlgAssignChannelVolume dlg(kernel, channel);
    EXPECT_EQ(IDOK, RunModal(dlg, [&] {
                  ASSERT_EQ(2u, dlg.Offered().size());
                  EXPECT_EQ(CString(u"Main"), dlg.Offered()[0].second);
                  EXPECT_EQ(BST_CHECKED, dlg.Choice(0)->GetCheck());
                  QWidget* second = wq::mfc::WidgetOf(*dlg.Choice(1));
                  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
                  EXPECT_EQ(BST_UNCHECKED, dlg.Choice(0)->GetCheck());
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    EXPECT_EQ(CString(u"v2"), dlg.Volume());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AssignVolumeTest, OkWithoutAChoiceIsRefusedAndTheDialogStays)
{
    kernel.storageNode = nullptr; // a recorder without volumes
    CDlgAssignChannelVolume dlg(kernel, channel);
    EXPECT_EQ(IDCANCEL, RunModal(dlg, [&] {
                  EXPECT_TRUE(dlg.Offered().empty());
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
                  EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
                  dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
              }));
    EXPECT_TRUE(dlg.Volume().IsEmpty());
    EXPECT_EQ((std::vector<CString>{u"Please select a storage!"}), boxes.texts);
}

} // namespace
