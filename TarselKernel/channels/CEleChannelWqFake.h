#pragma once

// The maker's simulated camera ("WQD:fake"): it plays recorded streams. It keeps the list of
// stream descriptions and a map of further settings, and sends its whole channel detail back as
// one text.

#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/ChannelRecord.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelWqFake_CameraStream {
    CString id, ava_path, begin_time, end_time, direction, speed, video, audio, alarm, event;
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelWqFake : public CEleChannel {
public:
    explicit CEleChannelWqFake(CVantorUnit* unit);
    ~CEleChannelWqFake() override;

    static CString ClassName() { return u"CEleChannelWqFake"; }
    CString GetClassNameW() const override { return ClassName(); }
    ChannelClass GetChannelClass() const override { return ChannelClass::WqFake; }
    std::unique_ptr<CElementBase> Clone() const override;
    /** Common info, the streams rebuilt from the wq:stream elements, wq:misc merged. */
    void ReadDetail(CXMLParser& doc) override;
    using CEleChannel::GetXML;
    /** The whole channel detail, values escaped. */
    CString GetXML() const override;
    CString GetXML(unsigned long) const override { return GetXML(); }
    void CopyChannelValues(CEleChannel* from, unsigned long mask) override;
    /** "wq:common" and "wq:misc". */
    CString GetValue(const WCHAR* section, const WCHAR* key) const override;

    std::vector<CEleChannelWqFake_CameraStream> streams;
    CMapStringToString misc;
};

} // namespace wq
