#include "TarselCommon/monitor/CMonitorDC.h"

#include "TarselCommon/monitor/CMonitors.h"
#include "TarselCommon/monitor/MonitorSurface.h"

CMonitorDC::CMonitorDC(CMonitor* monitor)
{
    if (monitor != nullptr)
        Attach(monitor->CreateDCW());
}

CMonitorDC::~CMonitorDC()
{
    wq::monitor::detail::DeleteScreenDc(Detach());
}
