#pragma once

// The module under which the event-log searches keep their templates, and the dialog base that
// finds its template there.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::event {

/** The module of the event-log searches (registers the templates on first use). */
HINSTANCE EventModule();
std::vector<wq::mfc::DialogTemplate> EventTemplates();

/** Selects the event templates for its lifetime. */
class EventResources {
public:
    EventResources() : m_scope(EventModule()) {}

private:
    wq::mfc::ResourceScope m_scope;
};

/** A dialog of the event-log searches: creation finds its template in their module. */
template <class Base>
class EventDialog : public Base {
public:
    using Base::Base;
    using Base::Create;
    INT_PTR DoModal() override
    {
        EventResources resources;
        return Base::DoModal();
    }
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override
    {
        EventResources resources;
        return Base::Create(templateId, parent);
    }
};

} // namespace pelion::event
