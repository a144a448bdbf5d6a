#pragma once

// The element of the client station itself: no unit and no data beyond the base. It never
// answers Find, so the controller tests its GUID before searching anything else.

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/elements/CElementBase.h"

namespace wq {

class TARSELKERNEL_API CEleTarsel : public CElementBase {
public:
    explicit CEleTarsel(CVantorUnit* unit);
    ~CEleTarsel() override;

    static CString ClassName() { return u"CEleTarsel"; }
    CString GetClassNameW() const override { return ClassName(); }
    CElementBase* Find(GUID) override { return nullptr; }
    std::unique_ptr<CElementBase> Clone() const override;
    void ResetData() override {}
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }
};

} // namespace wq
