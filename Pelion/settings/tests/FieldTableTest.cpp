// The field table against real controls: loading shows values (lists by prefix, first item when
// none matches), compare-and-write writes only groups that changed, validation stops at the first
// refusal in table order and skips rows whose box is not ticked, and notifications are told apart.

#include "Pelion/settings/kit/FieldTable.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <gtest/gtest.h>

#include <map>

namespace pelion::settings {
namespace {

using namespace wq::mfc;

enum : int { kName = 10, kNameLabel, kPort, kPortLabel, kAuth, kUser, kUserLabel, kMode, kModeLabel, kOn, kOff, kLive };

class MapRecord : public FieldStore {
public:
    CString Get(const WCHAR* key) const override
    {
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
        };
        ASSERT_TRUE(page.CreateIndirect(t));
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
        fields->Init();
    }
    void TearDown() override { page.DestroyWindow(); }

    CString Text(int id) const
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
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

    CDialog page;
    std::unique_ptr<PageFields> fields;
    MapRecord record;
};

TEST_F(FieldTableTest, LoadShowsEveryKindAndKeepsInitialValuesForEmptyFields)
{
    EXPECT_EQ(Text(kPort), u"3");
    record.values = {{u"name", u"cam"}, {u"auth", u"y"}, {u"user", u"op"}, {u"mode", u"ss"}, {u"power", u"OFF"}};
    fields->Load(record);
    EXPECT_EQ(fields->Value(kName), u"cam");
    EXPECT_EQ(fields->Value(kPort), u"3") << "an empty stored value keeps the control";
    EXPECT_EQ(fields->Value(kAuth), u"Y") << "the box is ticked by any case of its text";
    EXPECT_EQ(fields->Value(kMode), u"SSL") << "the item that begins with the value";
    EXPECT_EQ(fields->Value(kOn), u"off");
    EXPECT_TRUE(page.GetDlgItem(kUser)->IsWindowEnabled());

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
    MapRecord sent = record;
    EXPECT_EQ(fields->CompareAndWrite(sent, 1 | 2), 0u);

    page.SetDlgItemText(kName, u"CAM");
    fields->Read();
    EXPECT_EQ(fields->CompareAndWrite(sent, 1 | 2), 0u) << "letter case alone is no change";
    EXPECT_EQ(fields->CompareAndWrite(sent, 1 | 2, /*exact*/ true), 1u);
    EXPECT_EQ(sent.values[u"name"], u"CAM");

    page.SetDlgItemText(kPort, u"9");
    page.CheckDlgButton(kAuth, BST_CHECKED);
    fields->Read();
    MapRecord other = record;
    EXPECT_EQ(fields->CompareAndWrite(other, 2), 2u);
    EXPECT_EQ(other.values[u"auth"], u"Y");
    EXPECT_EQ(other.values[u"port"], u"8") << "group 1 was not asked for";
}

TEST_F(FieldTableTest, ValidationStopsAtTheFirstRefusalAndSkipsRowsOfAnUntickedBox)
{
    record.values = {{u"name", u""}, {u"port", u"0"}, {u"auth", u"N"}};
    fields->Load(record);
    EXPECT_TRUE(Refuses(0, kNameLabel));
    page.SetDlgItemText(kName, u"cam");
    fields->Read();
    EXPECT_TRUE(Refuses(0, kPortLabel)) << "0 is below the range";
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
    fields->Read();
    EXPECT_TRUE(Refuses(0, kUserLabel));
    EXPECT_FALSE(Refuses(1, 0)) << "only the asked groups are checked";
}

TEST_F(FieldTableTest, NotificationsAreToldApartAndEnablingFollowsTheBoxes)
{
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kName, 0x0300 /*EN_CHANGE*/), 0), FieldChange::Edit);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kName, 0x0100 /*EN_SETFOCUS*/), 0), FieldChange::None);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kMode, 1 /*CBN_SELCHANGE*/), 0), FieldChange::Edit);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kOff, 0 /*BN_CLICKED*/), 0), FieldChange::Edit);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kLive, 0x0300), 0), FieldChange::Immediate);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(999, 0), 0), FieldChange::None);

    page.CheckDlgButton(kAuth, BST_CHECKED);
    EXPECT_EQ(fields->OnCommand(MAKEWPARAM(kAuth, 0), 0), FieldChange::Edit);
    EXPECT_TRUE(page.GetDlgItem(kUser)->IsWindowEnabled());
    fields->Enable(false);
    EXPECT_FALSE(page.GetDlgItem(kUser)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(kName)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(kOff)->IsWindowEnabled());

    fields->Enable(true);
    fields->FillFromProfile(kMode, u"");
    EXPECT_FALSE(page.GetDlgItem(kMode)->IsWindowEnabled()) << "no choices: list and label off";
    EXPECT_FALSE(page.GetDlgItem(kModeLabel)->IsWindowEnabled());
    fields->FillFromProfile(kMode, u"H264,MPEG4");
    EXPECT_TRUE(page.GetDlgItem(kMode)->IsWindowEnabled());
    fields->Show(kMode, u"mpeg");
    EXPECT_EQ(fields->Value(kMode), u"MPEG4");
}

} // namespace
} // namespace pelion::settings
