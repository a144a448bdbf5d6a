#pragma once

// Fuzz entry for the old "SpoolerStatus" files that the spooler imports once: the bytes are the
// file, read as the import reads it, and every job it gives becomes the rows the import stores.
// A refusal (a file that is not XML, elements left out, a job without the texts a row needs) is
// an expected outcome; a crash, a sanitizer report, an exception or more rows than jobs is a
// finding. The seeds are files of
// the layout earlier versions wrote: snapshots, clips and panoramic clips, with and without their
// recorder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pelion/spooler/jobs/CSpoolerElement.h"
#include "Pelion/spooler/manager/SpoolerHelper.h"
#include "TarselCommon/config/tables/SpoolerTables.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "testing/fuzz/FuzzFile.h"
#include "xutil/wq_unicode.h"

namespace wq::fuzz {

inline void FuzzSpoolerStatusFile(const uint8_t* data, size_t size)
{
    const std::string path = MemoryFile("wq-fuzz-spooler-status", data, size);
    CXMLParser parser;
    if (path.empty() || !parser.LoadFromFile(Utf8ToUtf16(path).c_str()))
        return;
    const vms::spooler::Helper helper(nullptr);
    const vms::spooler::Helper::Jobs jobs = helper.ReadStatusFileJobs(parser, nullptr);
    std::vector<CMsgVmsSpoolerSnapShot> snapshots;
    std::vector<CMsgVmsSpoolerClip> clips;
    vms::spooler::Helper::ToSnapshotRecords(jobs, snapshots);
    vms::spooler::Helper::ToClipRecords(jobs, clips);
    size_t expected = 0;
    for (const auto& job : jobs)
        expected += job->GetKind() == CSpoolerElement::kPanoramicClip ? 0 : 1; // panoramic clips are not stored
    if (snapshots.size() + clips.size() > expected) { // a job without its texts gives none
        std::fprintf(stderr, "more rows to store than imported jobs\n");
        std::abort();
    }
}

inline std::vector<std::string> SpoolerStatusSeeds()
{
    const std::string head = "<?xml version='1.0' encoding='UTF-8'?>\n<wq:spooler xmlns:wq='http://www.example.com/wq'>\n";
    const std::string tail = "</wq:spooler>\n";
    return {
        head + " <wq:element name='shot' type='Snapshot' progress='0' snapshotfile='/tmp/shot.jpg' size='12' ext_name='jpg'/>\n" +
            tail,
        head +
            " <wq:element name='clip' type='clip' progress='50.5' snapshotfile='/tmp/clip.jpg' size='99' ext_name='ava'"
            " host='10.0.0.5' port='8000' mainChannel='2' subChannel='0' startTime='1300000000' endTime='1300000060'"
            " lastPktTime='1300000030' downLoadFile='/tmp/clip.ava'/>\n"
            " <wq:element name='odd' type='movie' progress='0'/>\n" +
            tail,
        "\xEF\xBB\xBF" + head +
            " <wq:element name='pano' type='PanoramicClip' progress='0' snapshotfile='/tmp/p.jpg' ext_name='avi'"
            " host='10.0.0.5' port='8000' mainChannel='4' subChannel='0' startTime='1300000000' endTime='1300000060'"
            " lastPktTime='0' panoramicIdx='1' downLoadFile1='/tmp/p1.avi' downLoadFile2='/tmp/p2.avi'/>\n"
            " <wq:element name='bare' type='clip' progress='100'/>\n" +
            tail,
    };
}

} // namespace wq::fuzz
