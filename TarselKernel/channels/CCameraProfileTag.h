#pragma once

// One node of a camera model's profile: an element of the recorder's model-detail reply with its
// name, attributes and child nodes. The controller keeps one tree per vendor model and every
// channel of that model shares it; settings pages read ranges and choices from it. Tags are
// shared, never copied. User-interface thread only.

#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"

namespace wq {

class TARSELKERNEL_API CCameraProfileTag {
public:
    /** Empty attributes, no children, not ready. */
    explicit CCameraProfileTag(const WCHAR* name);
    ~CCameraProfileTag();
    CCameraProfileTag(const CCameraProfileTag&) = delete;
    CCameraProfileTag& operator=(const CCameraProfileTag&) = delete;

    void SetName(const CString& name) { this->name = name; }
    CString GetName() const { return name; }
    void SetReady(bool value) { ready = value; }
    bool IsReady() const { return ready; }

    /** The first child whose name equals `childName` exactly; `out` is left alone when none. */
    bool GetSubTag(const WCHAR* childName, std::shared_ptr<CCameraProfileTag>& out) const;
    /** The first child named `childName`, then its first child named `grandChildName`. After a
     *  missing grandchild `out` holds the child. */
    bool GetSub2Tag(const WCHAR* childName, const WCHAR* grandChildName, std::shared_ptr<CCameraProfileTag>& out) const;

    CMapStringToString attributes;
    std::vector<std::shared_ptr<CCameraProfileTag>> children;
    bool ready = false;
    /** The element's qualified name, or for a model's top tag the vendor model text. */
    CString name;
};

} // namespace wq
