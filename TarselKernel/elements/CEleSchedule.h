#pragma once

// A schedule template of a recorder: a time frame, a once schedule, or a weekly or monthly
// schedule with its entries; among them the schedules of the recorder's remote commands
// (service restart, reboot, shutdown). The controller sets the fields from the template list;
// the element writes itself for the create and change requests. The GUI edits clones.

#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"

namespace wq {

/** 0: an ordinary schedule; 1: a schedule of remote recorder commands. */
enum GUI_TYPE { GUI_TYPE_NORMAL = 0, GUI_TYPE_RPC = 1 };

/** One entry of a weekly or monthly template. */
struct TARSELKERNEL_API CEleSchedule_Weekly {
    CString begin; //< "00:00:00"
    CString end;
    CString day;   //< day of the week, or of the month
};

class TARSELKERNEL_API CEleSchedule : public CElementBase, public IXmlElementView {
public:
    CEleSchedule(CVantorUnit* unit, GUI_TYPE type);
    ~CEleSchedule() override;

    static CString ClassName() { return u"CEleSchedule"; }
    CString GetClassNameW() const override { return ClassName(); }
    std::unique_ptr<CElementBase> Clone() const override;
    /** Empties tag, type, id, creator, begin, end and both entry lists; GUI type and name stay. */
    void ResetData() override;
    /** The controller sets the fields; there is no reader. */
    void UpdatePartialXML(const WCHAR*) override {}
    /** The template for a create or change request (creator always 'U'); empty for an unknown
     *  tag. */
    CString GetXML() const override;
    bool IsSameData(const CElementBase*) const override { return false; }

    /** A schedule of remote recorder commands: every once template, no time frame, and weekly
     *  or monthly templates whose type is neither "Weekly" nor "Monthly" (or, without a type,
     *  whose id is not "0"). */
    bool IsRPCSchedule() const;
    /** Made by a user (creator "U"): the GUI lets the user change or remove it. */
    bool CanUserModify() const;
    GUI_TYPE GetGuiType() const { return m_guiType; }

    CString tag;     //< "wq:timeframe_sched", "wq:once_sched", "wq:weekly_sched", "wq:monthly_sched"
    CString type;    //< weekly and monthly: "Weekly", "Monthly", "WEEKLYONCE", "MONTHLYONCE"...
    CString id;      //< "0": the "disable" template; "1": the all-week template
    CString creator; //< "U" for a user's template
    CString begin;
    CString end;
    std::vector<CEleSchedule_Weekly> weekly;
    std::vector<CEleSchedule_Weekly> monthly;

private:
    GUI_TYPE m_guiType;
};

} // namespace wq
