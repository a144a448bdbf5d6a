#pragma once

// The modal dialog in which the user ticks channels of one recorder and picks a time range, and
// sends one clip job per ticked channel to the spooler. Only the channels the account may export
// are listed; the recorder going offline cancels the dialog. OK stays open, with OK disabled,
// until every clip asked for has been decided (each waits for its first picture from the
// recorder on the spooler's worker); the dialog closes when the last one was queued and shows
// its reason otherwise.
//
// Threads: user-interface thread.

#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/win/Guid.h"

#include <memory>
#include <string>
#include <vector>

namespace wq {

class CEleWrapper;
class CSpoolerManager;
class TarselBackground;

class CDlgExportClip : public CWqdDialog {
public:
    static constexpr UINT kTemplateId = 517;
    static constexpr int kTreeId = 2110;
    static constexpr int kStartId = 1360;
    static constexpr int kEndId = 1357;
    static constexpr int kFormatId = 1169;
    static constexpr int kDestinationId = 1168;
    static constexpr int kNoteId = 2096;
    static constexpr UINT_PTR kOkTimer = 1;

    /** What a tree item stands for. */
    struct ExportChannelItem {
        std::u16string channelId;
        std::u16string address; //< the recorder element's address
    };

    CDlgExportClip(TarselBackground& kernel, CSpoolerManager& spooler, GUID recorder, std::u16string channelId,
                   CWnd* parent = nullptr);
    ~CDlgExportClip() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    CTreeCtrl& Tree() { return m_tree; }
    CDateTimeCtrl& StartPicker() { return m_start; }
    CDateTimeCtrl& EndPicker() { return m_end; }
    /** Enables OK when the range is not empty and a channel is ticked (the timer's check). */
    void UpdateOk();

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillChannelTree(const CEleWrapper* node, HTREEITEM parent, bool root);
    /** The outcome of the clip of the `index`th ticked channel. */
    void OnClipDecided(size_t index, const std::u16string& error);
    /** All clips of OK decided: closes, or shows the last channel's reason. */
    void Decide();
    /** Every item that is ticked and stands for a channel, in tree order. */
    std::vector<const ExportChannelItem*> CheckedChannels() const;

    TarselBackground& m_kernel;
    CSpoolerManager& m_spooler;
    GUID m_recorder;
    std::u16string m_address;
    std::u16string m_precheck;
    int m_inserted = 0;
    std::vector<std::shared_ptr<ExportChannelItem>> m_items;
    CTreeCtrl m_tree;
    CDateTimeCtrl m_start;
    CDateTimeCtrl m_end;
    CComboBox m_format;
    CComboBox m_destination;
    std::vector<std::u16string> m_outcomes; //< of the clips OK asked for, in tree order
    size_t m_undecided = 0;                 //< clips of OK not yet decided
    bool m_asking = false;                  //< OK is handing the clips to the spooler
    /** What the spooler's outcomes reach the dialog through: gone with the dialog. */
    std::shared_ptr<CDlgExportClip*> m_self = std::make_shared<CDlgExportClip*>(this);
};

} // namespace wq
