#pragma once

// Item records that dialogs attach to the rows of their list controls (as the row's user data,
// right after inserting the row). The dialog owns and frees them; the list never does. A record
// is deleted through its base, so the base's destructor is virtual.

#include "Pelion/common/rules/FoundCameraInfo.h"
#include "platform/afx/CString.h"

#include <utility>

class CItemInfo {
public:
    CItemInfo(int row, int index = 0) : m_row(row), m_index(index) {}
    virtual ~CItemInfo() = default;
    CItemInfo(const CItemInfo&) = default;
    CItemInfo& operator=(const CItemInfo&) = default;

    int Row() const { return m_row; }
    int Index() const { return m_index; }

private:
    int m_row;   //< the row the record was made for
    int m_index; //< the caller's own index (for example into a list of found cameras)
};

/** A row of the account and group lists: the account's or group's name first, then the group's
 *  name (or description), then two more texts whose meaning is the dialog's (ids, a kind). */
class CSortItemInfo : public CItemInfo {
public:
    CSortItemInfo(int row, CString first, CString second, CString third = {}, CString fourth = {})
        : CItemInfo(row), m_text{std::move(first), std::move(second), std::move(third), std::move(fourth)}
    {
    }

    const CString& Text(int which) const { return m_text[which]; }

private:
    CString m_text[4];
};

/** A row of the camera discovery list: the row, the record's index in the dialog's list of found
 *  cameras and a copy of the record. */
class CAutoFindItemInfo : public CItemInfo {
public:
    CAutoFindItemInfo(int row, int foundIndex, const FoundCameraInfo& record) : CItemInfo(row, foundIndex), m_record(record) {}

    const FoundCameraInfo& Record() const { return m_record; }

private:
    FoundCameraInfo m_record;
};
