#pragma once

// Events of a recorder's event log as the event view lists them: one event with the translated
// names of its category and type and a translated detail text built from its parameters; an
// ordered list of events; the result of one event search. The controller fills an event from a
// wq:event_record (identity fields, insertType, insertAttributes per parameter, then
// createDetailSttring once the parameters and the recorder address are set).
//
// User-interface thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/win/Guid.h"

namespace wq {

class TARSELKERNEL_API CEventLogObj {
public:
    /** Empty fields; fills the class-wide type table when it is still empty. */
    CEventLogObj();
    virtual ~CEventLogObj();
    CEventLogObj(const CEventLogObj&) = default;
    CEventLogObj& operator=(const CEventLogObj&) = default;

    /** Category code (before the first colon), translated category name, type and translated
     *  type text ("Unknown" for codes outside the tables). */
    void insertType(const CString& type);
    /** Stores a parameter ("index.1" to "index.4"), replacing an earlier value of that key. */
    void insertAttributes(const CString& key, const CString& value);
    /** Builds the detail text of the type from the translated format and the parameters, with
     *  channel, input and account names looked up on the event's recorder. */
    void createDetailSttring();

    /** Type code to translated text, filled once per process in the language of that moment. */
    static const std::map<CString, CString>& type2gui();

    CString alarm_id;
    CString volume_id;
    CString category_code; //< "19" system, "20" camera, "21" user
    CString category_name;
    CString type;          //< "20:6"
    CString type_text;
    CString begin_time;
    CString detail;
    CString recorder_name;
    CString recorder_address;
    int32_t mark = 0;
    CMapStringToString parameters;

private:
    CString Parameter(int index) const;
};

class TARSELKERNEL_API CEventLogObjContainer {
public:
    CEventLogObjContainer() = default;
    virtual ~CEventLogObjContainer();
    CEventLogObjContainer(const CEventLogObjContainer&) = default;
    CEventLogObjContainer& operator=(const CEventLogObjContainer&) = default;
    int GetCount() const { return static_cast<int>(m_events.size()); }
    void Push(const CEventLogObj& event) { m_events.push_back(event); }
    /** A copy; an empty event for an index outside the list. */
    CEventLogObj Get(int index) const;
    /** Ascending by the begin-time text, compared code unit by code unit. */
    void SortByBeginTime();
    void Reset();

private:
    std::vector<CEventLogObj> m_events;
};

class TARSELKERNEL_API CSearchEventLogObjContainer {
public:
    CSearchEventLogObjContainer() = default;
    virtual ~CSearchEventLogObjContainer();
    CSearchEventLogObjContainer(const CSearchEventLogObjContainer&) = default;
    CSearchEventLogObjContainer& operator=(const CSearchEventLogObjContainer&) = default;
    /** Empties the results, zeroes offset and total, empties the recorder name; the request
     *  GUID stays. */
    void Reset();

    CEventLogObjContainer results;
    int32_t offset = 0;
    int32_t total = 0;
    GUID request{};
    CString recorder_name;
};

} // namespace wq
