#pragma once

// A settings page as data: one row per control, saying which field of the edited record it
// shows, how it reads and writes that field, how it is checked, which check box enables it and
// which group of fields it is compared and written with. `PageFields` loads a record into the
// page's controls, reads them back, checks them, writes into a record the fields the user changed
// since the load (the others keep what the record holds, which may be another client's change)
// and tells which notifications are edits. A page class keeps only its table and the rules that
// are truly its own.
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class CWnd;

namespace pelion::settings {

/** How a control shows its field. */
enum class FieldKind {
    Text = 1, //< an edit: the text as it is
    Check,    //< a check box: `on` when ticked, `off` otherwise; ticked when the value is `on` (any case)
    List,     //< a drop-down list: the item equal to the value (any case), else the first whose text
              //< begins with it (none for `addMissing`), else the first
    Radio,    //< two buttons (`control`, `second`): `on` for the first, `off` for the second; the
              //< first is chosen when the value is `on` (any case)
    Slider,   //< a slider: its position as a decimal number; `second` (if any) is the text beside
              //< it that shows the number. A change counts when the slider comes to rest.
};

/** What a field must hold to be accepted. */
enum class FieldRule {
    None = 1,
    NotEmpty,
    Digits,      //< digits only, and from `minimum` to `maximum` when maximum >= minimum
    MailAddress, //< a legal mail address
    Id,          //< 1 to 20 characters, none of \ / : * ? " < > | & ' (identifiers, passwords)
    Name,        //< 1 to 40 characters, the same refused
    Account,     //< 1 to 20 characters, none of those, . [ ] = + , ; @ or a space
    Address,     //< a whole dotted IPv4 address (an address box with every field filled)
};

struct FieldRow {
    int control = 0;              //< the edit, box, list or first radio button
    int label = 0;                //< the label beside it, named by a refusal (0: the control itself)
    const WCHAR* key = nullptr;   //< the record's field; null: not loaded or stored by the table
    FieldKind kind = FieldKind::Text;
    unsigned group = 0;           //< compare-and-write group (a bit); 0 belongs to no group
    FieldRule rule = FieldRule::None;
    int minimum = 0;
    int maximum = -1;
    int enabledBy = 0;            //< a check box of the table that must be ticked for this row to be
                                  //< enabled and checked
    const WCHAR* on = u"enable";
    const WCHAR* off = u"disable";
    int second = 0;               //< Radio: the second button
    std::vector<const WCHAR*> items{}; //< List: the fixed items, in order
    const WCHAR* initial = nullptr;  //< shown before the first load
    bool keepOnEmpty = false;     //< an empty stored value leaves the control as it is
    bool immediate = false;       //< a change is sent at once (the page's immediate hook)
    bool exact = false;           //< compared with regard to letter case (credentials, names)
    /** A stored secret (a password): never shown. The control holds a placeholder while one is
     *  stored; the field is checked and written only once the user has typed over it. */
    bool secret = false;
    bool addMissing = false;      //< List: a stored value the list lacks is added and shown
};

/** What a secret row's control holds while a value is stored and the user has not typed over it. */
inline constexpr const WCHAR* kStoredSecretMark = u"\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF";

/** The record a table reads and writes, by field key. */
class FieldStore {
public:
    virtual ~FieldStore() = default;
    virtual CString Get(const WCHAR* key) const = 0;
    virtual void Set(const WCHAR* key, const CString& value) = 0;
};

/** A record whose fields are CString members, named by a table of keys. */
template <class Record>
class MemberStore : public FieldStore {
public:
    using Member = CString Record::*;
    MemberStore(Record& record, std::initializer_list<std::pair<const WCHAR*, Member>> members)
        : m_record(record), m_members(members)
    {
    }
    CString Get(const WCHAR* key) const override
    {
        const Member member = Find(key);
        return member != nullptr ? m_record.*member : CString();
    }
    void Set(const WCHAR* key, const CString& value) override
    {
        if (const Member member = Find(key))
            m_record.*member = value;
    }

private:
    Member Find(const WCHAR* key) const
    {
        for (const auto& [name, member] : m_members)
            if (CString(name) == key)
                return member;
        return nullptr;
    }
    Record& m_record;
    std::vector<std::pair<const WCHAR*, Member>> m_members;
};

/** What a notification of a table's control means. */
enum class FieldChange {
    None = 1,  //< not a table control, or no change of value
    Edit,      //< the value changed: the page is modified
    Immediate, //< the value changed and is to be sent at once
};

class PageFields {
public:
    PageFields(CWnd& page, std::vector<FieldRow> rows);

    const std::vector<FieldRow>& Rows() const { return m_rows; }
    /** The row of a control (the first or second radio button too); null when none. */
    const FieldRow* Row(int control) const;

    /** Fills the lists with their items and shows the initial values (once the controls exist). */
    void Init();
    /** Shows the record's values and reads them back; dependent rows follow their boxes. */
    void Load(const FieldStore& record);
    /** Reads every control into the table's values. */
    void Read();
    /** A value as last read (or loaded). */
    CString Value(int control) const;
    /** Shows a value in a control (as a load would) and keeps it. */
    void Show(int control, const CString& value);

    /** Writes into the record the keyed values the user changed since the last load (letter case
     *  counts), but a secret not typed over and a list with nothing selected, which keep what the
     *  record holds. A field left alone keeps the record's value, so that another client's change
     *  of it made since the load stays. Before any load every keyed value is written (a page that
     *  fills a new record). */
    void Store(FieldStore& record) const;
    /** For each row of a group of `groups` whose value differs both from what its control showed
     *  after the last load and from the record's (letter case ignored unless `exact`, the row's
     *  own flag or a secret): writes that value (but those that keep the record's, as Store). The other
     *  fields of the group keep what the record holds, so that another client's change of them
     *  since the load stays. A control that can only show a value in its own form (an address
     *  box, a slider with no stored number) is therefore no change until the user changes it.
     *  Returns the groups written. */
    unsigned CompareAndWrite(FieldStore& record, unsigned groups, bool exact = false) const;
    /** The values now shown count as loaded (after a save, so that later edits are seen). */
    void KeepAsLoaded();
    /** Whether a keyed row would show another value for `now` than for `loaded` (two states of
     *  the record, letter case counting): what the page shows of the record changed between
     *  them. */
    bool ShowsChange(const FieldStore& loaded, const FieldStore& now) const;
    /** Shows the placeholder again in every secret row whose value the record holds (after a save:
     *  what was typed does not stay in the control). */
    void ResetSecrets(const FieldStore& record);
    /** Whether the user has typed over the secret of that row. */
    bool SecretTyped(int control) const;

    /** Checks the rows of the groups (all rows when `groups` is 0), in table order, skipping rows
     *  the user cannot edit (hidden, disabled or read-only controls, rows whose enabling box is not
     *  ticked) and secrets not typed over; the first refusal is handed to `report` (label,
     *  detail), whose answer is returned. True when every row passes. */
    bool Validate(unsigned groups, const std::function<bool(int label, const CString& detail)>& report) const;

    /** Enables or disables every row and its label; dependent rows also need their box ticked. */
    void Enable(bool editable);
    bool Editable() const { return m_editable; }
    /** Applies the boxes' states to the rows they enable. */
    void UpdateDependents();

    /** Fills a list from a profile's choices (texts joined by ","). Empty choices disable the
     *  list and its label; otherwise both are enabled exactly when the page is editable. */
    void FillFromProfile(int control, const CString& choices);

    /** Classifies a WM_COMMAND of the page; a box that enables rows updates them. */
    FieldChange OnCommand(WPARAM wParam, LPARAM lParam);
    /** Classifies a WM_HSCROLL or WM_VSCROLL of a slider row: a change once the slider comes to
     *  rest (released after a drag, or after a key or a click on its track) at another position
     *  than the one last loaded or reported; a slider that only moves reports nothing. */
    FieldChange OnScroll(HWND slider, UINT code);

private:
    CString ReadControl(const FieldRow& row) const;
    void ShowControl(const FieldRow& row, const CString& value);
    void ShowSliderNumber(const FieldRow& row);
    void EnableRow(const FieldRow& row, bool enable);
    bool RowEnabled(const FieldRow& row) const;
    /** The control can be edited by the user now. */
    bool RowEditable(const FieldRow& row) const;
    /** The value is what the record keeps: a secret not typed over, a list without selection. */
    bool KeepsStored(size_t i) const;
    /** The user changed the value since the last load (any value counts before a load). */
    bool Changed(size_t i, bool exact) const;
    /** Letter case counts for the row: asked for, the row's flag, or a secret. */
    bool CaseMatters(size_t i, bool exact) const;
    size_t IndexOf(int control) const;

    CWnd& m_page;
    std::vector<FieldRow> m_rows;
    std::vector<CString> m_values;
    std::vector<CString> m_loaded; //< what each control showed after the last load
    bool m_hasLoaded = false;      //< a record was loaded (else every value is the page's own)
    bool m_editable = true;
};

/** Whether the text is digits only (and not empty). */
bool IsDigits(const CString& text);

/** Whether the text is a whole dotted IPv4 address: four numbers 0-255 of at most three digits. */
bool IsDottedAddress(const CString& text);

} // namespace pelion::settings
