/*
 * Lets the operator add, modify and destroy recorder volumes from the tree. Adding and modifying
 * share one dialog, opened with or without a volume, while destroying asks first and then goes
 * straight to the controller. Changes to an existing volume pass through MayChangeVolume, which
 * also feeds the Delete and Modify states, so the commands and the actions follow the same rule.
 */
#include "Pelion/shell/trees/CTreeCtrlStorage.h"

#include "Pelion/common/dialogs/CDlgAddStorage.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace wq;

namespace {

constexpr WCHAR kConfigStorage[] = u"CONFIG_STORAGE";

using wq::ele::Tr;

} // namespace

BEGIN_MESSAGE_MAP(CTreeCtrlStorage, CTreeCtrlView)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ATTACHABLE_PARTITION_LIST, &CTreeCtrlStorage::OnPartitionList)
END_MESSAGE_MAP()

CEleWrapper* CTreeCtrlStorage::NodeOfUnit(const CVantorUnit& unit) const { return TarselBackground::StorageNode(unit); }

void CTreeCtrlStorage::RegisterKernelMessages()
{
    for (UINT message : {wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE, wm_BK_MSG_ATTACHABLE_PARTITION_LIST,
                         wm_BK_MSG_ELE_WRAPPER_REMOVED, wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED})
        Subscribe(message);
}

// The list arrives for the add dialog, which reads it from the kernel; the tree has nothing to do.
LRESULT CTreeCtrlStorage::OnPartitionList(WPARAM, LPARAM) { return 0; }

// Viewing asks less than changing: a volume's settings can be shown with the storage right even
// when the program may not configure storage. OpenSettings then still declines to open the dialog
// for it.
bool CTreeCtrlStorage::CanOpenSettings(CElementBase* element)
{
    if (dynamic_cast<CEleVantor*>(element) != nullptr)
        return HasRight(element, u"CONFIG_NVR");
    return dynamic_cast<CEleVolume*>(element) != nullptr && HasRight(element, kConfigStorage);
}

void CTreeCtrlStorage::OnElementSelected(CElementBase* element)
{
    // The host is called even for an element that may not be opened, with null, so that the
    // previous selection's settings are not left standing.
    if (Host() != nullptr)
        Host()->ShowSettings(CanOpenSettings(element) ? element : nullptr, nullptr);
}

void CTreeCtrlStorage::OnElementDoubleClick(CElementBase* element)
{
    if (CanOpenSettings(element))
        OpenSettings(element);
}

// A null volume makes the dialog add one to the recorder; otherwise it edits the volume given.
void CTreeCtrlStorage::RunStorageDialog(GUID recorder, const CElementBase* volume)
{
    pelion::TarselControlsKernel kernel(*Controller());
    CDlgAddStorage dialog(kernel, recorder, volume, this);
    dialog.DoModal();
}

void CTreeCtrlStorage::AddItem(HTREEITEM item)
{
    const CEleWrapper* node = Tree().GetNodeOfItem(item);
    // The node may be any that carries a recorder GUID. IsAddEnabled holds the result of the last
    // UpdateAddState, which includes the right and the search for a usable partition.
    if (node != nullptr && node->HasVantorGuid() && IsAddEnabled())
        RunStorageDialog(node->GetVantorGuid(), nullptr);
}

void CTreeCtrlStorage::OpenSettings(CElementBase* element)
{
    if (auto* volume = dynamic_cast<CEleVolume*>(element)) {
        if (MayChangeVolume(volume))
            RunStorageDialog(volume->recorder_guid, volume);
        // Volumes end here whether or not the dialog ran; the base class handles the other
        // elements, such as the recorder.
        return;
    }
    CTreeCtrlView::OpenSettings(element);
}

void CTreeCtrlStorage::DeleteItem(HTREEITEM item)
{
    CElementBase* element = Tree().GetElementOfItem(item);
    if (element == nullptr) {
        _MessageBox::Show(this, Tree().GetNodeOfItem(item) == nullptr ? Tr(u"@#Error OnDel()!@@2-48-090219")
                                                                       : Tr(u"@#Only Storage can be deleted!@@2-48-090219"));
        return;
    }
    auto* volume = dynamic_cast<CEleVolume*>(element);
    if (volume == nullptr) {
        _MessageBox::Show(this, Tr(u"@#Only Volume can be deleted!@@2-48-090219"));
        return;
    }
    CVantorUnit* unit = volume->GetVantorUnit();
    // Tested again before the question is asked, and a refusal is silent, unlike the messages
    // above for items of the wrong kind.
    if (unit == nullptr || !MayChangeVolume(volume))
        return;
    CString text;
    text.Format(Tr(u"@#Delete %s?@@2-48-100316").GetString(), volume->GetName().GetString());
    if (_MessageBox::ShowOkCancel(this, text, CAppTitle::GetTitle(), Tr(u"@#Delete@@2-48-100316"), nullptr) == IDOK)
        Controller()->UpdateVantorStorageDestroyVolume(*unit, volume);
}

void CTreeCtrlStorage::UpdateCommandTexts()
{
    CTreeCtrlView::UpdateCommandTexts();
    if (Controller()->IsStorageConfig())
        SetCommandTexts(Tr(u"@#Add Volume@@1-48-090219"), Tr(u"@#Del Volume@@1-48-090219"),
                        Tr(u"@#Modify Volume@@1-48-090219"));
}

// Add needs storage configuration, a selected item that belongs to a known recorder, the storage
// right on that recorder and at least one attachable partition with a total_space. For two
// partitions, the first with an empty total_space and the second with a filled one, enabled goes
// from false to true and stays true.
void CTreeCtrlStorage::UpdateAddState()
{
    bool enabled = false;
    GUID recorder{};
    if (Controller()->IsStorageConfig() && GetItemVantorGuid(Tree().GetSelectedItem(), recorder)) {
        CVantorUnit* unit = Controller()->GetVantorUnit(recorder);
        // The right is checked on the recorder's element and not on the selected item, which may
        // be a folder without an element.
        if (unit != nullptr && HasRight(TarselBackground::RecorderOf(*unit), kConfigStorage))
            for (const AttachablePartition& partition : Controller()->GetAttachablePartitions(*unit))
                enabled = enabled || !partition.total_space.IsEmpty();
    }
    SetCommandStates(enabled, IsDeleteEnabled(), IsModifyEnabled());
}

// Null or an element that is not a volume gives false, so the state updates below can pass the
// selection unchecked.
bool CTreeCtrlStorage::MayChangeVolume(const CElementBase* element) const
{
    return Controller()->IsStorageConfig() && dynamic_cast<const CEleVolume*>(element) != nullptr &&
           HasRight(element, kConfigStorage);
}

void CTreeCtrlStorage::UpdateDeleteState()
{
    SetCommandStates(IsAddEnabled(), MayChangeVolume(SelectedElement()), IsModifyEnabled());
}

void CTreeCtrlStorage::UpdateModifyState()
{
    SetCommandStates(IsAddEnabled(), IsDeleteEnabled(), MayChangeVolume(SelectedElement()));
}
