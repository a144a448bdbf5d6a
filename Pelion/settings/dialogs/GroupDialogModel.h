#pragma once

// The state of the account-group dialog without its windows: the four tables of rights (camera
// rights per channel; alarm, configuration and other rights of the recorder), the rules that
// keep a channel's camera rights consistent, the two member lists with the moves between them,
// and what OK stores and sends. Rights are matched to the group's table by function name, so a
// channel whose table lacks a function simply has no box for it.
//
// Thread: the user-interface thread (it reads the element model).

#include "platform/afx/CString.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace wq {
class CEleAccountGroup;
class CElementContainer;
} // namespace wq

namespace pelion::settings::group {

/** The built-in administrator group (its rights cannot change) and the group that takes the
 *  accounts removed from other groups. */
inline constexpr WCHAR kAdministratorGroup[] = u"1";
inline constexpr WCHAR kDefaultGroup[] = u"2";
inline constexpr WCHAR kAdministratorAccount[] = u"1";

enum Table { kCameraTable = 0, kAlarmTable = 1, kConfigurationTable = 2, kOtherTable = 3 };

struct RightsColumn {
    CString function; //< CAMERA_VIEW_LIVE, ...
    CString heading;  //< its display text
};

struct RightsRow {
    CString name;
    int channel = -1;         //< the camera table's channel number
    std::vector<int> boxes;   //< per column: 1 ticked, 0 cleared, -1 no box
    std::vector<bool> enabled;
};

struct RightsTable {
    std::vector<RightsColumn> columns; //< the function columns (the list's column 1 on)
    std::vector<RightsRow> rows;
    bool locked = false;               //< the administrator group: nothing changes
    int Column(const WCHAR* function) const;
};

using RightsTables = std::array<RightsTable, 4>;

/** The tables of the group: a column per "System" right in the table of its kind (rights of
 *  another kind are not shown), a camera row per channel of the recorder that the group's table
 *  names (not its sub-streams), one row named `recorderName` in each other table. Adding, every
 *  box starts cleared; a channel without PTZ has its PTZ box cleared and disabled; the
 *  administrator group's boxes are all disabled. */
RightsTables BuildRightsTables(const wq::CEleAccountGroup& group, const wq::CElementContainer* container,
                               const CString& recorderName, bool adding);

/** A click on a row's name: every enabled box takes the opposite of the row's first box. */
void ToggleRow(RightsTable& table, int row);
/** A camera box changed to its new state: cleared live view clears the row, cleared playback
 *  clears export, ticked export ticks live view and playback, ticked playback, manual record or
 *  PTZ ticks live view. */
void CameraBoxChanged(RightsTable& table, int row, int column);
/** A click on a camera column's heading: every row takes the opposite of row 0's box; for live
 *  view a cleared column clears every box, for another a ticked column ticks live view. */
void ToggleCameraColumn(RightsTable& table, int column);
/** The boxes into the group's table: "System" for the recorder's rights, "<channel>:0" for each
 *  camera row; entries the table lacks are not made. */
void StoreRights(const RightsTables& tables, wq::CEleAccountGroup& group);

/** An account of the account list (or moved into the member list during the dialog). */
struct AccountRecord {
    CString name, groupName, accountId, groupId;
};
struct MemberEntry {
    CString name;
    std::optional<AccountRecord> moved; //< set when the account came in during the dialog
};
struct MemberLists {
    std::vector<MemberEntry> members;    //< sorted by name
    std::vector<AccountRecord> accounts; //< the other accounts, in the recorder's order
    std::vector<CString> original;       //< the members' names when the dialog opened
};

/** The group's members, and every other account but the built-in administrator. */
MemberLists BuildMemberLists(const wq::CEleAccountGroup& group, const wq::CElementContainer* container);
/** The account row into the members (not when a member has its name); true when it moved. */
bool MoveIn(MemberLists& lists, int accountRow);
/** The member out: back to its previous group when it came in during the dialog, otherwise into
 *  the default group (never the built-in administrator, and not without that group). True when
 *  it moved. */
bool MoveOut(MemberLists& lists, int memberRow, const wq::CElementContainer* container);
/** The ids of the members that were not members when the dialog opened. */
std::vector<CString> NewMemberIds(const MemberLists& lists);
/** The account-list rows by the group their record names, as account ids. */
std::map<CString, std::vector<CString>> AccountsByGroup(const MemberLists& lists);

} // namespace pelion::settings::group
