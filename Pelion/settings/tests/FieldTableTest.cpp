// The field table against real controls: loading shows values (lists by prefix, first item when
// none matches), compare-and-write writes only groups that changed, validation stops at the first
// refusal in table order and skips rows the user cannot edit, secrets never reach a control, and
// notifications are told apart.

#include "Pelion/settings/kit/FieldTable.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace pelion::settings {
namespace {

using namespace wq::mfc;

// Control ids, running from kName = 10 to kLevelText = 25. None may be 0, because Refuses uses 0
// for "nothing reported", and 999 must stay free, since the notification test uses it as an id no
// row has.
enum : int {
    kName = 10, kNameLabel, kPort, kPortLabel, kAuth, kUser, kUserLabel, kMode, kModeLabel, kOn, kOff, kLive,
    kSecret, kCodec, kLevel, kLevelText
};

// A record held in memory. Copying it copies its values, so a test can keep the record as loaded
// and let the table write into a separate copy.
class MapRecord : public FieldStore {
public:
    CString Get(const WCHAR* key) const override
    {
        // A key that was never set reads as an empty string, so a test that leaves a key out of
        // the map exercises the same path as a field stored empty.
        const auto it = values.find(key);
        return it != values.end() ? it->second : CString();
    }
    void Set(const WCHAR* key, const CString& value) override { values[key] = value; }
    std::map<std::u16string, CString> values;
};

class FieldTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The controls cover both tables, this one and the one of UseCameraRows. The dialog has no
        // WS_VISIBLE style, so it is never shown on screen while its controls are in use.
        DialogTemplate t;
        t.style = WS_POPUP;
        t.cx = 200;
        t.cy = 120;
        t.items = {
            LText(u"Name:", kNameLabel, 0, 0, 40, 10), EditText(kName, 45, 0, 80, 12),
            LText(u"Port:", kPortLabel, 0, 14, 40, 10), EditText(kPort, 45, 14, 80, 12),
            CheckBox(u"Auth", kAuth, 0, 28, 60, 10),
            LText(u"User:", kUserLabel, 0, 42, 40, 10), EditText(kUser, 45, 42, 80, 12),
            LText(u"Mode:", kModeLabel, 0, 56, 40, 10), ComboBox(kMode, 45, 56, 80, 60),
            RadioButton(u"On", kOn, 0, 72, 40, 10), RadioButton(u"Off", kOff, 45, 72, 40, 10),
            EditText(kLive, 0, 86, 80, 12),
            EditText(kSecret, 90, 86, 60, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
            ComboBox(kCodec, 0, 100, 80, 60),
            Control(u"", kLevel, u"msctls_trackbar32", WS_TABSTOP, 90, 100, 80, 14),
            LText(u"", kLevelText, 175, 102, 20, 10),
        };
        ASSERT_TRUE(page.CreateIndirect(t));
        // The order of the rows is the order of validation. Groups are bits (1, 2 and 4 here, 8
        // for the camera rows), so a caller can ask for several at once as 1 | 2, and
        // CompareAndWrite returns the bits it wrote.
        fields = std::make_unique<PageFields>(page, std::vector<FieldRow>{
            {.control = kName, .label = kNameLabel, .key = u"name", .group = 1, .rule = FieldRule::NotEmpty},
            {.control = kPort, .label = kPortLabel, .key = u"port", .group = 1, .rule = FieldRule::Digits,
             .minimum = 1, .maximum = 100, .initial = u"3", .keepOnEmpty = true},
            {.control = kAuth, .key = u"auth", .kind = FieldKind::Check, .group = 2, .on = u"Y", .off = u"N"},
            {.control = kUser, .label = kUserLabel, .key = u"user", .group = 2, .rule = FieldRule::NotEmpty,
             .enabledBy = kAuth},
            {.control = kMode, .label = kModeLabel, .key = u"mode", .kind = FieldKind::List, .group = 2,
             .items = {u"None", u"TLS", u"SSL"}},
            {.control = kOn, .key = u"power", .kind = FieldKind::Radio, .group = 4, .on = u"on", .off = u"off",
             .second = kOff},
            {.control = kLive, .key = u"live", .group = 4, .immediate = true},
        });
        // Init needs the window made above, as it already puts initial values into the controls:
        // the port reads 3 before any Load.
        fields->Init();
    }
    void TearDown() override { page.DestroyWindow(); }

    // Reads the control itself, not the value the table holds, so it proves what the user would
    // see.
    CString Text(int id) const
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    // Returns whether validation refused. The expected label counts only on a refusal; when
    // validation passes, nothing may have been reported. Passing 0 as groups checks the rows of
    // all groups. A row without a label reports its control's id instead, as the secret row does.
    bool Refuses(unsigned groups, int expectedLabel)
    {
        int reported = 0;
        const bool ok = fields->Validate(groups, [&](int label, const CString&) {
            reported = label;
            return false;
        });
        EXPECT_EQ(reported, ok ? 0 : expectedLabel);
        return !ok;
    }

    /** The rows of a camera page's kinds, on the same page, in place of the table above. */
    void UseCameraRows()
    {
        // The new table starts with nothing loaded, while the controls and whatever they show stay
        // from before. A test therefore calls Load after this to get a known state.
        fields = std::make_unique<PageFields>(page, std::vector<FieldRow>{
            {.control = kSecret, .key = u"secret", .group = 8, .rule = FieldRule::Id, .secret = true},
            {.control = kCodec, .key = u"codec", .kind = FieldKind::List, .group = 8, .items = {u"H.264", u"MJPEG"},
             .addMissing = true},
            {.control = kLevel, .key = u"level", .kind = FieldKind::Slider, .group = 8, .second = kLevelText,
             .immediate = true},
        });
        fields->Init();
    }

    CDialog page;
    // Declared after the page, so the table is destroyed before the dialog it refers to.
    std::unique_ptr<PageFields> fields;
    MapRecord record;
};

TEST_F(FieldTableTest, LoadShowsEveryKindAndKeepsInitialValuesForEmptyFields)
{
    EXPECT_EQ(Text(kPort), u"3");
    // The port is left out on purpose: it reads as empty, and keepOnEmpty then leaves the initial
    // 3 standing. The other values differ from the table's texts in case or length, so "ss" has to
    // find SSL and "OFF" the second radio button.
    record.values = {{u"name", u"cam"}, {u"auth", u"y"}, {u"user", u"op"}, {u"mode", u"ss"}, {u"power", u"OFF"}};
    fields->Load(record);
    EXPECT_EQ(fields->Value(kName), u"cam");
    EXPECT_EQ(fields->Value(kPort), u"3") << "an empty stored value keeps the control";
    EXPECT_EQ(fields->Value(kAuth), u"Y") << "the box is ticked by any case of its text";
    EXPECT_EQ(fields->Value(kMode), u"SSL") << "the item that begins with the value";
    EXPECT_EQ(fields->Value(kOn), u"off");
    EXPECT_TRUE(page.GetDlgItem(kUser)->IsWindowEnabled());

    // "starttls" contains TLS, but no item begins with it, so this tells a prefix match from a
    // search inside the text.
    record.values[u"mode"] = u"starttls";
    record.values[u"auth"] = u"N";
    fields->Load(record);
    EXPECT_EQ(fields->Value(kMode), u"None") << "no match selects the first item";
    EXPECT_FALSE(page.GetDlgItem(kUser)->IsWindowEnabled()) << "a dependent row follows its box";
    EXPECT_FALSE(page.GetDlgItem(kUserLabel)->IsWindowEnabled());
}

TEST_F(FieldTableTest, CompareAndWriteWritesOnlyTheGroupsThatChanged)
{
    record.values = {{u"name", u"cam"}, {u"port", u"8"}, {u"auth", u"N"}, {u"user", u""}, {u"mode", u"None"}};
    fields->Load(record);
    // The write goes into a copy, so record stays as loaded and can serve as the starting point
    // again further down.
    MapRecord sent = record;
    EXPECT_EQ(fields->CompareAndWrite(sent, 1 | 2), 0u);

    page.SetDlgItemText(kName, u"CAM");
    // A text set in the control reaches the table only through Read; without it the comparison
    // would still see "cam".
    fields->Read();
    EXPECT_EQ(fields->CompareAndWrite(sent, 1 | 2), 0u) << "letter case alone is no change";
    EXPECT_EQ(fields->CompareAndWrite(sent, 1 | 2, /*exact*/ true), 1u);
    EXPECT_EQ(sent.values[u"name"], u"CAM");

    page.SetDlgItemText(kPort, u"9");
    page.CheckDlgButton(kAuth, BST_CHECKED);
    fields->Read();
    // Starts from the loaded record again. The name and the port now differ in group 1 and the box
    // in group 2, but the mask is 2, so the result is 2 and the port stays 8.
    MapRecord other = record;
    EXPECT_EQ(fields->CompareAndWrite(other, 2), 2u);
    EXPECT_EQ(other.values[u"auth"], u"Y");
    EXPECT_EQ(other.values[u"port"], u"8") << "group 1 was not asked for";
}

// Three states are involved: what was loaded, what the controls hold, and what the target holds
// now. A field is written when the first two differ; the target differing from the control is not
// enough.
TEST_F(FieldTableTest, OnlyTheFieldsTheUserChangedAreWrittenOverAnotherClientsChange)
{
    record.values = {{u"name", u"cam"}, {u"port", u"8"}, {u"auth", u"N"}, {u"user", u"op"}, {u"mode", u"None"}};
    fields->Load(record);
    // The user changes the name; meanwhile another client changes the port, of the same group,
    // and the user name of another one.
    page.SetDlgItemText(kName, u"door");
    fields->Read();
    MapRecord now = record;
    now.values[u"port"] = u"9";
    now.values[u"user"] = u"theirs";

    struct Case {
        const char* what;
        std::function<unsigned(MapRecord&)> write;
        unsigned groups;
    };
    for (const Case& c : {
             // Store is expected to respect the other client's values just as CompareAndWrite
             // does. Its lambda returns a fixed 0 so that both fit one signature, which is why 0
             // is expected for it.
             Case{"compare and write", [&](MapRecord& r) { return fields->CompareAndWrite(r, 1 | 2); }, 1u},
             Case{"store", [&](MapRecord& r) { fields->Store(r); return 0u; }, 0u},
         }) {
        MapRecord target = now;
        EXPECT_EQ(c.write(target), c.groups) << c.what;
        EXPECT_EQ(target.values[u"name"], u"door") << c.what << ": what the user changed";
        EXPECT_EQ(target.values[u"port"], u"9") << c.what << ": the other client's change of the group stays";
        EXPECT_EQ(target.values[u"user"], u"theirs") << c.what;
        EXPECT_EQ(target.values[u"auth"], u"N") << c.what;
    }

    // A value changed back to what was loaded is no change either; before any load a page's
    // values are all its own.
    page.SetDlgItemText(kName, u"cam");
    fields->Read();
    // The control says "cam", as loaded, while the target says "renamed". Comparing control and
    // target alone would undo the other client's rename.
    MapRecord target = now;
    target.values[u"name"] = u"renamed";
    EXPECT_EQ(fields->CompareAndWrite(target, 1 | 2), 0u);
    EXPECT_EQ(target.values[u"name"], u"renamed");
    // This table has neither Init nor Load behind it. Read takes what the controls show, including
    // the 8 that the first table's Load put there, and Store writes it into an empty record.
    PageFields fresh(page, fields->Rows());
    fresh.Read();
    MapRecord empty;
    fresh.Store(empty);
    EXPECT_EQ(empty.values[u"name"], u"cam");
    EXPECT_EQ(empty.values[u"port"], u"8");
}

TEST_F(FieldTableTest, ValidationStopsAtTheFirstRefusalAndSkipsRowsOfAnUntickedBox)
{
    // Both the name and the port are bad here, so the reported label proves the table order: name
    // first, and the port only once the name is filled in.
    record.values = {{u"name", u""}, {u"port", u"0"}, {u"auth", u"N"}};
    fields->Load(record);
    EXPECT_TRUE(Refuses(0, kNameLabel));
    page.SetDlgItemText(kName, u"cam");
    fields->Read();
    EXPECT_TRUE(Refuses(0, kPortLabel)) << "0 is below the range";
    // Both ends of the range 1 to 100 are allowed. An empty port is refused even though
    // keepOnEmpty accepts an empty stored value on loading, and a number too large for 32 bits
    // must not wrap round into the range.
    for (const auto& [port, good] : std::vector<std::pair<const char16_t*, bool>>{
             {u"1", true}, {u"100", true}, {u"101", false}, {u"", false}, {u"1a", false}, {u"99999999999999", false}}) {
        page.SetDlgItemText(kPort, port);
        fields->Read();
        EXPECT_EQ(!Refuses(1, kPortLabel), good) << CString(port).ToUtf8();
    }
    page.SetDlgItemText(kPort, u"5");
    fields->Read();
    EXPECT_FALSE(Refuses(0, 0)) << "the empty user is not checked while the box is clear";
    page.CheckDlgButton(kAuth, BST_CHECKED);
    // Setting the check from code does not go through the table, so the click is handed over by
    // hand. That enables the user row, whose empty text is then refused.
    fields->OnCommand(MAKEWPARAM(kAuth, 0 /*BN_CLICKED*/), 0);
    EXPECT_TRUE(Refuses(0, kUserLabel));
    EXPECT_FALSE(Refuses(1, 0)) << "only the asked groups are checked";

    // What the user cannot edit is not checked: a bad value there never blocks a save.
    for (const auto& [disable, hide, readOnly] :
         std::vector<std::tuple<bool, bool, bool>>{{true, false, false}, {false, true, false}, {false, false, true}}) {
        // The box is still ticked and the user still empty, so without one of these three states
        // the row would be refused. Each pass sets all three, which undoes the pass before. Hidden
        // means the control's own state: the dialog is not shown either, yet its rows were checked
        // above.
        page.GetDlgItem(kUser)->EnableWindow(disable ? FALSE : TRUE);
        page.GetDlgItem(kUser)->ShowWindow(hide ? SW_HIDE : SW_SHOW);
        page.GetDlgItem(kUser)->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE);
        EXPECT_FALSE(Refuses(0, 0)) << disable << hide << readOnly;
    }
}

TEST_F(FieldTableTest, NotificationsAreToldApartAndEnablingFollowsTheBoxes)
{
    // The low word carries the control id and the high word the notification code, so the same
    // control gives Edit for a changed text and None for gaining the focus.
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kName, 0x0300 /*EN_CHANGE*/), 0), FieldChange::Edit);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kName, 0x0100 /*EN_SETFOCUS*/), 0), FieldChange::None);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kMode, 1 /*CBN_SELCHANGE*/), 0), FieldChange::Edit);
    // kOff has no row of its own; it is the second control of the kOn row, and a click on it must
    // count as an edit of that row.
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kOff, 0 /*BN_CLICKED*/), 0), FieldChange::Edit);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kLive, 0x0300), 0), FieldChange::Immediate);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(999, 0), 0), FieldChange::None);

    page.CheckDlgButton(kAuth, BST_CHECKED);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kAuth, 0), 0), FieldChange::Edit);
    EXPECT_TRUE(page.GetDlgItem(kUser)->IsWindowEnabled());
    // Switching the whole table off outranks the ticked box, and it reaches second controls such
    // as kOff too.
    fields->Enable(false);
    EXPECT_FALSE(page.GetDlgItem(kUser)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(kName)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(kOff)->IsWindowEnabled());

    // The table has to be enabled again first; otherwise the list would be off anyway and the
    // empty profile would prove nothing.
    fields->Enable(true);
    fields->FillFromProfile(kMode, u"");
    EXPECT_FALSE(page.GetDlgItem(kMode)->IsWindowEnabled()) << "no choices: list and label off";
    EXPECT_FALSE(page.GetDlgItem(kModeLabel)->IsWindowEnabled());
    // The profile's text is split at commas into the items H264 and MPEG4, and "mpeg" then finds
    // the second by its beginning, whatever the case.
    fields->FillFromProfile(kMode, u"H264,MPEG4");
    EXPECT_TRUE(page.GetDlgItem(kMode)->IsWindowEnabled());
    fields->Show(kMode, u"mpeg");
    EXPECT_EQ(fields->Value(kMode), u"MPEG4");
}

TEST_F(FieldTableTest, AStoredSecretNeverReachesItsControlAndIsWrittenOnlyOnceTypedOver)
{
    UseCameraRows();
    record.values = {{u"secret", u"s3cret"}, {u"codec", u"MJPEG"}};
    fields->Load(record);
    EXPECT_EQ(Text(kSecret), kStoredSecretMark);
    EXPECT_FALSE(fields->SecretTyped(kSecret));
    EXPECT_FALSE(Refuses(8, 0)) << "a secret not typed over is not checked";

    // Another value of the group changed: the group is written, the secret kept.
    page.GetDlgItem(kCodec)->SendMessage(CB_SETCURSEL, 0, 0);
    // The codec went from MJPEG to item 0, H.264, which marks group 8 as changed. The secret
    // shares that group, so writing it along would store the mark in place of the real secret.
    fields->Read();
    MapRecord sent = record;
    EXPECT_EQ(fields->CompareAndWrite(sent, 8), 8u);
    EXPECT_EQ(sent.values[u"codec"], u"H.264");
    EXPECT_EQ(sent.values[u"secret"], u"s3cret");

    // Typed over: checked, compared exactly and written; then the control shows the mark again.
    page.SetDlgItemText(kSecret, u"bad/one");
    fields->Read();
    EXPECT_TRUE(fields->SecretTyped(kSecret));
    EXPECT_TRUE(Refuses(8, kSecret));
    // Differs from the stored s3cret in letter case alone. For the name row such a change is
    // ignored unless exact is asked for; a secret row has to notice it without that argument.
    page.SetDlgItemText(kSecret, u"S3CRET");
    fields->Read();
    MapRecord exact = record;
    EXPECT_EQ(fields->CompareAndWrite(exact, 8), 8u) << "a change of letter case is a change";
    EXPECT_EQ(exact.values[u"secret"], u"S3CRET");
    // Takes the record that now holds the new secret, so the typed text gives way to the mark.
    fields->ResetSecrets(exact);
    EXPECT_EQ(Text(kSecret), kStoredSecretMark);

    record.values[u"secret"] = u"";
    fields->Load(record);
    EXPECT_EQ(Text(kSecret), u"") << "no secret stored, no mark";
}

TEST_F(FieldTableTest, AListKeepsWhatTheRecordHoldsAndASliderReportsEachRestOnce)
{
    UseCameraRows();
    record.values = {{u"codec", u"H.265"}, {u"level", u"40"}};
    fields->Load(record);
    EXPECT_EQ(fields->Value(kCodec), u"H.265") << "a stored choice the list lacks is shown, not replaced";
    EXPECT_EQ(Text(kLevelText), u"40");
    // The list holds H.264 and MJPEG. "mjpeg" equals an item apart from case and shows as MJPEG,
    // while "H" merely begins H.264 and is therefore shown as itself. The mode list, without
    // addMissing, would have taken the prefix match.
    for (const auto& [stored, shown] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"mjpeg", u"MJPEG"}, {u"H", u"H"}}) {
        UseCameraRows();
        record.values = {{u"codec", stored}};
        fields->Load(record);
        EXPECT_EQ(fields->Value(kCodec), shown) << "the item equal to it, never one that only begins with it";
    }
    UseCameraRows();
    record.values = {{u"codec", u"H.265"}, {u"level", u"40"}};
    fields->Load(record);

    // Nothing selected: nothing is written for the list, even when its group is.
    page.GetDlgItem(kCodec)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Moving the slider from 40 to 41 makes group 8 count as changed, so the test sees what
    // happens to the unselected list in a group that really is written.
    page.GetDlgItem(kLevel)->SendMessage(TBM_SETPOS, TRUE, 41);
    fields->Read();
    MapRecord sent = record;
    EXPECT_EQ(fields->CompareAndWrite(sent, 8), 8u);
    EXPECT_EQ(sent.values[u"codec"], u"H.265");
    EXPECT_EQ(sent.values[u"level"], u"41");

    // Goes back to the stored level of 40, so that the 55 set next is a new position to report.
    fields->Load(record);
    const HWND slider = page.GetDlgItem(kLevel)->GetSafeHwnd();
    page.GetDlgItem(kLevel)->SendMessage(TBM_SETPOS, TRUE, 55);
    EXPECT_EQ(fields->OnScroll(slider, SB_THUMBTRACK), FieldChange::None) << "a drag reports only when it ends";
    EXPECT_EQ(fields->OnScroll(slider, SB_ENDSCROLL), FieldChange::Immediate);
    EXPECT_EQ(Text(kLevelText), u"55");
    // The slider still rests at 55, the position just reported, so a second end of scrolling must
    // not trigger the immediate action again.
    EXPECT_EQ(fields->OnScroll(slider, SB_ENDSCROLL), FieldChange::None) << "the same rest is reported once";
}

} // namespace
} // namespace pelion::settings
