#pragma once

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Gdi.h"

class CMonitor;

/**
 * A device context that draws on one monitor at virtual-desktop coordinates (see
 * CMonitor::CreateDCW). Empty (null handle) for an empty or stale monitor. The destructor
 * deletes the DC.
 */
class TARSELCOMMONGUI_API CMonitorDC : public CDC {
public:
    explicit CMonitorDC(CMonitor* monitor);
    ~CMonitorDC() override;
};
