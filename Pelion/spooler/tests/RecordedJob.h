#pragma once

// Jobs whose export requests are recorded instead of sent to an exporter (the tests drive their
// progress through the exporter's slots).

#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"

#include <string>
#include <vector>

namespace wq::testing {

/** A job whose export requests are recorded instead of sent to an exporter. */
template <typename Job>
class Recorded : public Job {
public:
    using Job::Job;
    ~Recorded() override { this->Stop(); }
    struct Request {
        std::u16string file;
        double start;
        double duration;
        int part;
        bool fresh;
    };
    std::vector<Request> requests;
    int stops = 0;

protected:
    void RequestExport(const std::u16string& file, double start, double duration, int part, bool fresh) override
    {
        requests.push_back({file, start, duration, part, fresh});
    }
    void StopExporter() override { ++stops; }
    double ExporterPacketTime() const override { return 0; }
};
using RecordedClip = Recorded<CSpoolerElementClip>;
using RecordedPanoramic = Recorded<CSpoolerElementPanoramicClip>;

} // namespace wq::testing
