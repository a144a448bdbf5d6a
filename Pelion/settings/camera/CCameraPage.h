#pragma once

// The frame of every camera settings page. A camera page edits one settings group of one camera
// channel (connection, image, motion, video, alarm); the catalogue makes one instance of each page
// class, loads it with a channel of the page's vendor, asks it to check its fields, and has it
// write its changed groups into the channel before the channel's marked sections are sent. This
// class does what every such page does alike, so that a vendor page is its field table (rows keyed
// "map/key" on the channel, `ChannelStore.h`, grouped by the change-mask bit of their section) and
// the rules that are truly its own:
//
// - load: nothing of the previous channel stays; loading never writes or sends; the modified flag
//   ends as `ModifiedAfterLoad` says (by default: the channel still holds unsent changes of the
//   page's sections);
// - save: only into the channel the page loaded; of a group only the values the user changed are
//   written (credentials and the element name compared exactly), the others keep what the channel
//   holds (another client's change that the channel caught up with), and the group's bit is added
//   to the channel's change mask; a bit is never cleared, so that two pages editing one section (the
//   connection page's account and the video page's name, both in the common section) each reach
//   the recorder;
// - validation of the fields the user can edit, in table order, naming the first bad label;
// - the stored password never put into a control (a placeholder until the user types a new one);
// - the live preview moved into the page's placeholder when the page is shown, with a motion
//   page's cells or windows handed to its overlay (under the list's lock) and withdrawn when the
//   page is hidden;
// - the link to the camera's own web page, made only from a valid address and port and opened by
//   the desktop's URL opener;
// - the channel-state line (connection pages): its text and colour, following the kernel's state
//   notices for the page's own channel only;
// - immediate sends: a change of an immediate row (an image slider when it comes to rest, once) is
//   written into the channel and sent at once with the row's section;
// - the codec-change question of video pages.
//
// Thread: the user-interface thread only; kernel notices arrive as messages sent on it.

#include "Pelion/settings/kit/CBasicPage.h"

#include <cstdint>
#include <functional>
#include <memory>

class CHyperLink;

namespace wq {
class CEleChannel;
struct MotionCellList;
struct MotionWindowList;
} // namespace wq

/** Where the frame's parts sit on a page's template; 0: the page has none. */
struct CameraPageLayout {
    int placeholder = 2058; //< the live preview
    int link = 1614;        //< the camera's web page (a static made a link)
    int status = 0;         //< the channel-state line (2224 on the connection pages)
};

class CCameraPage : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    /** `sections`: the change-mask bits of the groups the page edits (connection pages 0x3, image
     *  0x4, motion 0x10, video 0x9). */
    CCameraPage(UINT templateId, uint32_t sections, wq::TarselBackground* controller = nullptr,
                CameraPageLayout layout = {});
    ~CCameraPage() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- what the catalogue calls ---------------------------------------------------------
    uint32_t Sections() const { return m_sections; }
    /** Fills the page from the channel (null: nothing happens). */
    void LoadFromChannel(wq::CEleChannel* channel);
    /** Writes the page's changed groups into the channel and adds their bits to its change mask.
     *  Nothing for a null channel or one the page did not load. */
    void SaveToChannel(wq::CEleChannel* channel);
    /** The table's editable rows in order, then the page's own checks. */
    bool Validate() override;
    /** What the page shows of two states of its channel differs: a value of one of its table's
     *  rows, or one of its sections besides the common one as an update writes it, or what the
     *  page shows of its own (CommonChangeShown). */
    bool ShowsChangeBetween(const wq::CElementBase& loaded, const wq::CElementBase& now) override;
    void EnableControls(BOOL editable) override;

    // ---- what the page shows ----------------------------------------------------------------
    /** The kept connection status of the page's channel ("SUCCESS", "AUTH"...). */
    const CString& ConnectionStatus() const { return m_status; }
    /** The colour the state line is drawn in: blue while the camera answers, red otherwise. */
    COLORREF StatusLineColour() const;
    /** The address the link opens; empty when the channel's address or port is not valid. */
    const CString& LinkUrl() const { return m_linkUrl; }
    /** The link control (null on a page without one, or before the window is made). */
    CHyperLink* Link() const { return m_link.get(); }

    /** What the catalogue runs after a load when the page is the tab on show: the live preview in
     *  the placeholder and, on a motion page, its list handed to the overlay again. */
    void UpdatePreviewOverlay();

protected:
    /** Whether a load is filling the controls (their notifications then are not edits). */
    bool IsLoading() const { return m_loading; }
    // ---- what a page adds -------------------------------------------------------------------
    /** The module whose templates the page is made from (the camera pages'). */
    virtual HINSTANCE TemplateModule() const;
    /** After the table's values are shown: the page's own controls (lists, recording block). */
    virtual void OnLoadChannel(wq::CEleChannel&) {}
    /** After the table's groups: what else the page writes; returns the bits of what it wrote. */
    virtual uint32_t OnSaveChannel(wq::CEleChannel&) { return 0; }
    /** While OnSaveChannel runs: the groups the table has just written. */
    uint32_t TableWritten() const { return m_tableWritten; }
    /** After the table's rows pass: the page's own checks (reporting the first bad one). */
    virtual bool OnValidatePage() { return true; }
    /** The page's own controls of the common section (the recording block's name and schedule of
     *  a video page) differ between two states of the channel; none here. */
    virtual bool CommonChangeShown(const wq::CEleChannel&, const wq::CEleChannel&) const { return false; }
    /** The modified flag at the end of a load: the channel still holds unsent changes of one of
     *  the page's sections. */
    virtual bool ModifiedAfterLoad(const wq::CEleChannel& channel) const;
    /** An immediate row changed: its value is written into the channel and its section sent at
     *  once (`UpdateVantorLensetup` with the row's group); nothing of it is left to save, while
     *  the page's other edits still are. False, and nothing sent, during a load or without a
     *  channel. */
    bool SendImmediate(const pelion::settings::FieldRow& row) override;

    /** A motion page's list, drawn and edited over the live preview while the page is shown
     *  (editable while the page's controls are). The page keeps the list; the preview holds it
     *  only while it is shown. */
    void UseCellOverlay(std::shared_ptr<wq::MotionCellList> cells) { m_cells = std::move(cells); }
    void UseWindowOverlay(std::shared_ptr<wq::MotionWindowList> windows) { m_windows = std::move(windows); }
    /** Replaces the lists drawn over the preview (either may be null, for none), as a page whose
     *  mode decides what it edits does: the lists shown are withdrawn and, while the page is
     *  shown, the new ones handed over. */
    void SwitchOverlays(std::shared_ptr<wq::MotionCellList> cells, std::shared_ptr<wq::MotionWindowList> windows);

    /** Writes what the page shows into the channel as the operator changed it: `asNow` (what
     *  compares with the channel itself) against the channel as it holds now, then `asLoaded`
     *  against the channel and its sub-channels as the page loaded them (m_loadedChannel), so
     *  that a value left as loaded keeps what the channel holds now (another client's change it
     *  caught up with) and only those the operator changed are written. A channel that cannot be
     *  followed value by value, or a page that kept no loaded copy, is written as it holds now.
     *  Returns the bits of both; the loaded copy is what the page shows afterwards. */
    uint32_t WriteAgainstLoaded(wq::CEleChannel& channel, const std::function<uint32_t()>& asNow,
                                const std::function<uint32_t()>& asLoaded);
    /** The channel (with its sub-channels) as the page showed it after its load or its last save
     *  written against it; a page that writes against it takes it at the end of its load. */
    std::unique_ptr<wq::CEleChannel> m_loadedChannel;

    /** Shows a status in the state line and keeps it for the line's colour. */
    void ShowStatus(const CString& status);
    /** Asks whether to change the codecs ("Would you like to change [Video Codec] to ..."), Yes
     *  or No, the application title as caption; true for Yes. A video page that gets Yes saves
     *  itself, sends and writes the codecs; on No it shows the stored codecs again. */
    bool AskCodecChange(const CString& videoCodec, const CString& recordingCodec);

    // ---- the shared handlers ------------------------------------------------------------------
    /** Marks the page modified (the plain fields outside the table). */
    afx_msg void OnControlChanged() { MarkModified(); }
    /** Moves the live preview into the placeholder when the page is shown. */
    afx_msg void OnShowWindow(BOOL show, UINT status);
    /** The state line in its colour; other statics on the page colour. */
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    /** A state notice: for the page's own channel, the line follows it; any other changes
     *  nothing. */
    afx_msg LRESULT OnChannelStateUpdate(WPARAM wParam, LPARAM lParam);
    /** The password field: edits mark the page and repaint it, as does leaving the field. */
    void OnPasswordChange();
    void OnPasswordKillFocus();

private:
    void ShowLink(wq::CEleChannel& channel);
    void ShowOverlay();
    void HideOverlay();

    uint32_t m_sections;
    CameraPageLayout m_layout;
    GUID m_loaded{};        //< the channel last loaded (GUID_NULL: none)
    bool m_loading = false; //< the controls' notifications during a load are not edits
    uint32_t m_tableWritten = 0; //< the table's groups of the save under way
    CString m_linkUrl;
    std::unique_ptr<CHyperLink> m_link;
    std::shared_ptr<wq::MotionCellList> m_cells;
    std::shared_ptr<wq::MotionWindowList> m_windows;
};
