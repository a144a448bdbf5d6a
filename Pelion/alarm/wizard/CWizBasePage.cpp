/*
 * Hands the template id to the dialog base and keeps a copy for page lookup.
 */
#include "Pelion/alarm/wizard/CWizBasePage.h"

CWizBasePage::CWizBasePage(UINT templateId, CWnd* parent) : CWqdDialog(templateId, parent), m_templateId(templateId) {}
