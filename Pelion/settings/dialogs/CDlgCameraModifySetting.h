#pragma once

// The camera settings dialog: edits the settings of the camera channels the operator picked. The
// channels stand in a tree on the left; the selected one's pages fill the tabs on the right (the
// settings-page catalogue the dialog embeds picks them by camera model). The dialog edits copies
// of the channels and sends the changes on Apply, on OK, or when the operator leaves a changed
// channel and chooses to save; Default Setting resets the video or image settings to the model's
// defaults, Copy To... copies them to the recorder's other channels of the same model. Kernel
// updates of the channels reach the pages while the dialog is open; the loss of the shown
// channel's recorder closes it without a question (what was sent is on the recorder).
//
// Thread: the user-interface thread only; kernel notices arrive as messages sent on it.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/win/Guid.h"

#include <memory>
#include <vector>

class CConfigViewerHost;
class CScrollFrom;
class CSettingPageCatalog;
class CWqdTabControl;

namespace wq {
class CEleChannel;
class TarselBackground;
} // namespace wq

namespace pelion::settings {
class SettingsKernel;
} // namespace pelion::settings

class CDlgCameraModifySetting : public CDialog, public pelion::settings::PageHostWindow {
    DECLARE_MESSAGE_MAP()

public:
    /** Template 509. */
    static constexpr UINT kTemplate = 509;
    static constexpr int kApply = 1020;
    static constexpr int kCopyTo = 1035;
    static constexpr int kDefaultSetting = 1021;
    static constexpr int kTree = 2107;
    static constexpr int kLine = 2045;
    /** The settings groups Copy To and Default Setting offer. */
    static constexpr int kCopyVideo = 8;
    static constexpr int kCopyImage = 260;
    static constexpr UINT_PTR kButtonTimer = 1;
    static constexpr UINT_PTR kFocusTimer = 2;

    /** `controller` null: the process's. The pages are the program's. */
    explicit CDlgCameraModifySetting(CWnd* parent = nullptr, wq::TarselBackground* controller = nullptr);
    /** Over another kernel and another catalogue (tests); `kernel` outlives the dialog. */
    CDlgCameraModifySetting(CWnd* parent, pelion::settings::SettingsKernel& kernel,
                            pelion::settings::CatalogueTable table);
    ~CDlgCameraModifySetting() override;

    /** Appends the channels to edit; called before DoModal. */
    void SetChannelList(const std::vector<GUID>& channels);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;
    void FocusFirstTabStop() override;

    /** The copy of the channel whose pages are shown, refreshed from the live channel (the pages
     *  keep the operator's edits); null when none is shown. */
    wq::CEleChannel* GetCurrentChannel();
    void ShowChannelAt(int index);
    /** "<address> - <vendor:model> - <name>" ("local" for the simulated camera); "Unknow" for none. */
    static CString GetChannelItemText(const wq::CEleChannel* channel);
    /** The tree item of the channel's copy takes its text and icon. */
    void RefreshChannelItem(const wq::CEleChannel* channel);
    void LoadTreeImages();
    /** The recorder shows another enabled channel of the current one's model. */
    bool CanCopySettings();
    /** What timer 1 and a tab change do: Copy To and Default Setting on the video and image tabs. */
    void UpdateCopyButtons();
    /** Timer 1's whole work: the copy buttons, Apply while a page is changed, Copy To otherwise. */
    void UpdateButtons();

    CSettingPageCatalog& Catalogue() { return *m_catalogue; }
    CTreeCtrl& Tree() { return m_tree; }
    /** 8 (video) or 260 (image) while Copy To and Default Setting show; 0 otherwise. */
    int CopyKind() const { return m_copyKind; }
    size_t ChannelCount() const { return m_copies.size(); }

protected:
    afx_msg LRESULT OnVantorConnectionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBnClickedCopyTo();
    afx_msg void OnBnClickedDefaultSetting();
    afx_msg void OnBnClickedApply();
    /** Reload: the pages changed meanwhile show the recorder's settings, their edits given up. */
    afx_msg void OnReloadChanged();
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChannelStateUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTvnSelchangedTree(NMHDR* header, LRESULT* result);
    afx_msg void OnTvnSelchangingTree(NMHDR* header, LRESULT* result);
    afx_msg void OnTcnSelchangeTab(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    struct Hosts;

    /** The pages into the channel, then the channel, its sub-channels, its storage and its alarm
     *  rule to the recorder; the pages' change flags cleared. */
    void SendChannel(wq::CEleChannel& channel);
    /** The channel the pages were loaded from (the catalogue's copy of the current channel),
     *  which alone they write into; null when the current channel is not shown. */
    wq::CEleChannel* EditedChannel();
    /** The copy at the index taken again from the live channel of its recorder. */
    wq::CEleChannel* RefreshedCopy(size_t index);
    HTREEITEM ItemOfCopy(size_t index) const;
    void FitToScreen();
    /** The scroll area's whole: what it shows at the template's size, or more where the shown
     *  page's controls reach further, so that the area scrolls to every one of them. Laid out
     *  again when it changes. */
    void FitScrollToPage();
    /** The tree, the tabs, the buttons and the line for a client area of cx x cy pixels. */
    void Layout(int cx, int cy);
    /** Dialog units in pixels of this dialog. */
    CSize Units(int cx, int cy) const;

    std::unique_ptr<pelion::settings::SettingsKernel> m_ownKernel;
    pelion::settings::SettingsKernel& m_kernel;
    std::shared_ptr<Hosts> m_hosts; //< before the pages, which show them
    CScrollFrom* m_scroll = nullptr; //< a view: it deletes itself when its window goes
    CSize m_templateWhole;           //< the scroll area's client size at the template's size
    CButton m_apply;
    CTreeCtrl m_tree;
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::unique_ptr<CSettingPageCatalog> m_catalogue;
    HTREEITEM m_current = nullptr;
    std::vector<GUID> m_channelList;
    std::vector<std::shared_ptr<wq::CEleChannel>> m_copies; //< in tree order
    CString m_recorderAddress;
    bool m_makerDevice = false;
    int m_copyKind = 0;
    bool m_filling = false; //< the tree is being filled: its selection is not the operator's
};
