#pragma once

// A library's dialog templates live in a resource module of its own. `ModuleResources` selects
// that module for its lifetime; `ModuleDialog` makes every creation of a dialog find its template
// there. `Module` registers the library's templates on its first call.

#include "platform/mfc/Dialog.h"

namespace pelion {

template <HINSTANCE (*Module)()>
class ModuleResources {
public:
    ModuleResources() : m_scope(Module()) {}

private:
    wq::mfc::ResourceScope m_scope;
};

template <HINSTANCE (*Module)(), class Base>
class ModuleDialog : public Base {
public:
    using Base::Base;
    using Base::Create;
    INT_PTR DoModal() override
    {
        ModuleResources<Module> resources;
        return Base::DoModal();
    }
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override
    {
        ModuleResources<Module> resources;
        return Base::Create(templateId, parent);
    }
};

} // namespace pelion
