#include "TarselCommon/monitor/CMonitorDC.h"

#include "TarselCommon/monitor/CMonitors.h"

CMonitorDC::CMonitorDC(CMonitor* monitor)
{
    if (monitor != nullptr)
        Attach(monitor->CreateDCW());
}

CMonitorDC::~CMonitorDC()
{
    if (HDC dc = Detach())
        ::DeleteDC(dc); // with the picture the display DC owns
}
