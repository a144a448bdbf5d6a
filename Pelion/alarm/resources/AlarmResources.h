#pragma once

// The module under which the alarm page keeps its dialog templates, and the dialog base that
// finds its template there.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::alarm {

/** The module of the alarm page (registers the templates on first use). */
HINSTANCE AlarmModule();
std::vector<wq::mfc::DialogTemplate> AlarmTemplates();

/** Selects the alarm templates for its lifetime. */
class AlarmResources {
public:
    AlarmResources() : m_scope(AlarmModule()) {}

private:
    wq::mfc::ResourceScope m_scope;
};

/** A dialog of the alarm page: creation finds its template in the page's module. */
template <class Base>
class AlarmDialog : public Base {
public:
    using Base::Base;
    using Base::Create;
    INT_PTR DoModal() override
    {
        AlarmResources resources;
        return Base::DoModal();
    }
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override
    {
        AlarmResources resources;
        return Base::Create(templateId, parent);
    }
};

} // namespace pelion::alarm
