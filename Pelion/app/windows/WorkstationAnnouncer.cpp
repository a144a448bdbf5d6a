#include "Pelion/app/windows/WorkstationAnnouncer.h"

#include "TarselKernel/util/TarselUtility.h"
#include "discovery/device.h"
#include "discovery/ssdp_message.h"
#include "xutil/exception.h"
#include "xutil/wq_init_guard.h"

namespace pelion {

namespace {

class ProcessAnnouncer final : public WorkstationAnnouncer {
public:
    bool Start(const wq::SSDPContext& context) override
    {
        try {
            return wq::SSDPDevice::GetInstance().start(context);
        } catch (const wq::BaseException&) {
            return false; // running already, or a context it refuses
        }
    }
    bool Stop() override
    {
        try {
            return wq::SSDPDevice::GetInstance().stop();
        } catch (const wq::BaseException&) {
            return false;
        }
    }
};

} // namespace

std::shared_ptr<WorkstationAnnouncer> WorkstationAnnouncer::Process()
{
    static const auto announcer = std::make_shared<ProcessAnnouncer>();
    return announcer;
}

wq::SSDPContext WorkstationContext()
{
    return wq::MakeDeviceContext(wq::GetProductVersion(), wq::TarselUtility::GetFirstLocalIP().ToUtf8(), 80,
                                 "239.1.1.1", 2000);
}

} // namespace pelion
