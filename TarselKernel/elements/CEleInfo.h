#pragma once

// The caption of a heading of the element trees (Cameras, IO, HTML Maps, User Account, ...),
// handed to the GUI by the controller.

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"

namespace wq {

class TARSELKERNEL_API CEleInfo {
public:
    explicit CEleInfo(const CString& name) : m_name(name) {}
    CString GetName() const { return m_name; }

private:
    CString m_name;
};

} // namespace wq
