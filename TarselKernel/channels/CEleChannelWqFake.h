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

protected:
    /** Both are simulated cameras of the same id and model. */
    bool CatchUpFits(const CEleChannel& base, const CEleChannel& now) const override;
    /** The common part, the settings map key by key and the streams: a list this copy left as
     *  it was takes the new one whole; in one it changed, each stream follows the stream of its
     *  id value by value, and what it added or left out stays so. */
    void CatchUpValues(const CEleChannel& base, const CEleChannel& now) override;
};

} // namespace wq
