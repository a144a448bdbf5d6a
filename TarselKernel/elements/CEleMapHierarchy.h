#pragma once

// The one element that holds all maps: a container of CEleMap elements and the root of the map
// tree. It answers Find for itself and for its maps.

#include <memory>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/elements/CElementBase.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CEleWrapper.h"

namespace wq {

class TARSELKERNEL_API CEleMapHierarchy : public CElementBase {
public:
    explicit CEleMapHierarchy(CVantorUnit* unit);
    ~CEleMapHierarchy() override;

    static CString ClassName() { return u"CEleMapHierarchy"; }
    CString GetClassNameW() const override { return ClassName(); }
    /** Itself, or one of its maps. */
    CElementBase* Find(GUID guid) override;
    /** Clones of every map, and a new root (own GUIDs new, the source root's name) holding a
     *  copy of the source's tree. */
    std::unique_ptr<CElementBase> Clone() const override;
    void ResetData() override {}
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return true; }

    CElementContainer maps;
    /** Root of the map tree; may be empty. */
    std::shared_ptr<CEleWrapper> root;
};

} // namespace wq
