#pragma once

// One map of the map view: its name (the element name), the path of its file and whether the
// view fits it to its window.

#include <cstdint>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/elements/CElementBase.h"

namespace wq {

class TARSELKERNEL_API CEleMap : public CElementBase {
public:
    explicit CEleMap(CVantorUnit* unit);
    ~CEleMap() override;

    static CString ClassName() { return u"CEleMap"; }
    CString GetClassNameW() const override { return ClassName(); }
    std::unique_ptr<CElementBase> Clone() const override;
    /** Empties the file; auto-fit and name stay. */
    void ResetData() override { file.Empty(); }
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }

    /** Non-zero: the view fits the map to its window (the maps file writes "Y"). */
    int32_t autofit = 0;
    CString file;
};

} // namespace wq
