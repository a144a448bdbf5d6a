#pragma once

// A user account of a recorder. The controller fills it from the account replies; the request
// factory reads it for the create and modify requests. The password is never read from the
// recorder: the GUI sets it for a new account, and only its digest leaves the kernel.

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"

namespace wq {

class TARSELKERNEL_API CEleAccount : public CElementBase, public IAccountView {
public:
    explicit CEleAccount(CVantorUnit* unit);
    ~CEleAccount() override;

    static CString ClassName() { return u"CEleAccount"; }
    CString GetClassNameW() const override { return ClassName(); }
    /** Same GUID, every text (the password included). */
    std::unique_ptr<CElementBase> Clone() const override;
    void ResetData() override {}
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }

    CString GetName() const override { return CElementBase::GetName(); }
    CString GetId() const override { return id; }
    CString GetFullName() const override { return full_name; }
    CString GetDepartment() const override { return department; }
    CString GetPosition() const override { return position; }
    CString GetGroupId() const override { return group_id; }
    CString GetScheduleTemplateId() const override { return sched_template_id; }
    CString GetEnabled() const override { return enabled; }
    CString GetEmail() const override { return email; }
    CString GetCellphone() const override { return cellphone; }
    CString GetPassword() const override { return password; }

    CString id;
    CString email;     //< "address" of wq:email
    CString cellphone; //< "number" of wq:cellphone
    CString group_id;
    CString enabled;
    CString full_name;
    CString position;
    CString department;
    CString sched_template_id;
    /** Clear text of a new account's password; never logged or stored. */
    CString password;
};

} // namespace wq
