#pragma once

// The base of every settings page. A page is a property page that no property sheet holds: the
// page catalogue makes it a child of a page container (or of the camera settings dialog), shows
// it as a tab, and drives it only through the hooks below. The base carries what all pages share:
// the kernel controller, the container's three preview hosts, the shown channel, the two change
// flags, the editable flag, the connection-status text and the page font, and the helpers (the
// illegal-value message, the list fillers, the connection-status texts, the keys).
//
// A page that is mostly data describes its controls with a field table (`UseFields`): the base
// then marks the page modified on every edit of a table control, keeps dependent controls with
// their check boxes, hands immediate changes to `SendImmediate`, and validates the table.
//
// Thread: the user-interface thread only; kernel notices arrive as messages sent on it.

#include "Pelion/settings/kit/FieldTable.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/PropertyPage.h"

#include <memory>

class CComboBox;
class CScheduleCombo;

namespace wq {
class TarselBackground;
class CEleChannel;
class CElementBase;
} // namespace wq

class CConfigViewerHost;

namespace pelion::settings {

/** A window that holds pages and takes the focus after a page's last tab stop (the page
 *  container dialog, the camera settings dialog). */
class PageHostWindow {
public:
    virtual ~PageHostWindow() = default;
    /** Moves the focus to the window's first tab stop (its buttons). */
    virtual void FocusFirstTabStop() = 0;
};

} // namespace pelion::settings

class CBasicPage : public CPropertyPage {
    DECLARE_MESSAGE_MAP()

public:
    /** `controller` null: the process's controller, taken when first needed. */
    explicit CBasicPage(UINT templateId, wq::TarselBackground* controller = nullptr);
    ~CBasicPage() override;

    // ---- hooks the catalogue and the containers call -------------------------------------
    /** Refills the page's recording-schedule controls (the channel's volume changed). */
    virtual void RefreshSchedule() {}
    /** Whether the page may be applied (asked once when a container opens). */
    virtual bool IsReady() { return true; }
    /** Reads and checks the controls; reports the first bad value and returns false. The base
     *  validates the field table, if the page has one. */
    virtual bool Validate();
    /** Stores the flag and enables or disables the input controls (the field table's rows). */
    virtual void EnableControls(BOOL editable);
    virtual void OnInitDone() {}
    virtual bool IsModified() { return m_modified; }
    virtual void ClearModified();
    virtual bool IsSecondaryModified() { return m_secondaryModified; }
    /** Fills ranges and choices from the camera model's profile. */
    virtual void LoadProfile() {}
    /** Whether what the page shows of its element changed between `loaded` (the element as the
     *  page was loaded from it, or as last saved) and `now` (as the recorder holds it now): a
     *  page that keeps its unapplied edits through such a change shows out of date values where
     *  the operator did not type. False here: a page says what it shows. */
    virtual bool ShowsChangeBetween(const wq::CElementBase& /*loaded*/, const wq::CElementBase& /*now*/) { return false; }

    // ---- wiring ------------------------------------------------------------------------------
    void SetViewerHosts(CConfigViewerHost* first, CConfigViewerHost* second, CConfigViewerHost* third);
    CConfigViewerHost* ViewerHost(int index) const { return index >= 0 && index < 3 ? m_hosts[index] : nullptr; }
    /** Embeds the host's video window into the placeholder control; nothing without both. */
    void AttachViewerHost(CConfigViewerHost* host, CWnd* placeholder);
    wq::TarselBackground* Controller();
    BOOL IsEditable() const { return m_editable; }
    wq::CEleChannel* Channel() const { return m_channel; }
    void SetChannel(wq::CEleChannel* channel) { m_channel = channel; }
    const CString& StatusText() const { return m_status; }

    /** Sets the modified flag: every value-changing notification of every page ends here. */
    void MarkModified() { m_modified = true; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- helpers ---------------------------------------------------------------------------
    CString GetControlText(int id) const;
    /** "<label without ':'> is illegal!" (+ " (detail)"), in an error box; returns FALSE. */
    BOOL ReportIllegalValue(int labelId, const CString& detail = CString());
    /** How the field table's check reports the first refusal: the illegal-value box by default;
     *  a page whose fields say more overrides it. Returns false. */
    virtual bool ReportRefusal(int labelId, const CString& detail) { return ReportIllegalValue(labelId, detail) != FALSE; }
    void EnableGroupBox(HWND groupBox, BOOL enable);
    void FillCombo(const std::vector<CString>& items, CComboBox* combo);
    void FillComboRange(const CString& from, const CString& to, CComboBox* combo, unsigned step);
    void FillComboRangeDesc(const CString& from, const CString& to, CComboBox* combo, unsigned step);
    void FillComboPointRange(const CString& from, const CString& to, CComboBox* combo);
    void FillComboWithData(const std::vector<CString>& texts, const std::vector<CString>& values, CComboBox* combo);
    /** Descending numbers with the item data of each; the top one gets " (highText)", the
     *  bottom one " (lowText)" (a unit or a word such as "High"). */
    void FillComboRangeDescUnit(const CString& from, const CString& to, CComboBox* combo, unsigned step,
                                const CString& highText, const CString& lowText);
    /** Every item but those equal to `except` (any case). */
    void RemoveComboItems(const std::vector<CString>& items, CComboBox* combo, const CString& except);
    /** Every item, the one equal to `match` (any case) shown as `replacement` ("0" as
     *  "Unlimited"); nothing else is translated. */
    void FillComboTranslated(const std::vector<CString>& items, CComboBox* combo, const CString& match,
                             const CString& replacement);
    /** The recording-schedule controls of a channel: the list gets its recorder's schedules and,
     *  with the New button, follows `enable`; a channel with no recording volume and no volume
     *  chosen for it shows the built-in "disable" schedule with all three disabled; last the
     *  channel's own "rec_schedule" is selected when the list has it. */
    void SetupRecordSchedule(wq::CEleChannel* channel, BOOL enable, CScheduleCombo* combo, CWnd* editButton,
                             CWnd* newButton);
    /** The same, enabled only when both the page's flag and the stream's are set. */
    void SetupRecordSchedule(wq::CEleChannel* channel, BOOL enable, BOOL on, CScheduleCombo* combo, CWnd* editButton,
                             CWnd* newButton);
    /** Empty choices disable the list and its label; else the list gets the choices (split at
     *  ",") and both are enabled exactly when the page is editable. */
    void FillComboFromProfile(int labelId, CComboBox* combo, const CString& choices);
    /** The translated text of a camera connection status, any case: "SUCCESS", "FAILURE", "AUTH",
     *  "OFFLINE" and "NONE" as the recorder reports them, and the older codes "SFO", "FO", the
     *  authorization code, "O" and "NSFO"; empty for any other text. */
    static CString ConnectStatusText(const CString& status);
    /** Writes the status text into the dialog's item, when both exist. */
    static void ShowConnectStatus(const CString& status, CWnd* dialog, int controlId);
    /** A connection notice about the page's own channel (a vendor channel of the same recorder
     *  address and channel id, any case) shows that channel's status and returns it; anything
     *  else returns "SUCCESS". */
    CString OnConnectStatus(const wq::CEleChannel* noticeChannel, CWnd* dialog, int controlId);
    /** Whether a notice's channel is the page's own: a supported camera channel on the recorder of
     *  the same address as the page's channel's, with the same channel id (any case). */
    bool IsOwnChannel(const wq::CEleChannel* noticeChannel);
    /** The static controls' background on the page colour: RGB(180,205,231). */
    HBRUSH CtlColorStatic(CDC* dc, CWnd* wnd, UINT ctlColor);

    /** The status code of an authorization failure: "AE" and the character 1. */
    static const CString& AuthorizationFailureCode();

protected:
    /** Gives the page its field table (before its window is made). */
    void UseFields(std::vector<pelion::settings::FieldRow> rows);
    pelion::settings::PageFields* Fields() const { return m_fields.get(); }
    /** An immediate row changed; the page sends its value at once. True when it was sent: that
     *  change is not left to a save (edits made before it still are). False, as here: the change
     *  marks the page modified, as any edit does. */
    virtual bool SendImmediate(const pelion::settings::FieldRow&) { return false; }
    afx_msg void OnDestroy();
    /** Sliders of the field table: a change once a slider comes to rest. */
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);

    bool m_modified = false;
    bool m_secondaryModified = false;
    BOOL m_editable = FALSE;
    CString m_status;

private:
    void OnSliderScroll(UINT code, CScrollBar* bar);
    /** A table control changed: the page is modified unless the change was sent at once. */
    void NoteFieldChange(pelion::settings::FieldChange change, const pelion::settings::FieldRow* row);

    wq::TarselBackground* m_controller;
    CConfigViewerHost* m_hosts[3] = {nullptr, nullptr, nullptr};
    wq::CEleChannel* m_channel = nullptr;
    CFont m_font;
    std::unique_ptr<pelion::settings::PageFields> m_fields;
};
