#pragma once

// A concrete channel of no vendor for tests and benchmarks: the channel base's data, nothing
// else.

#include <map>
#include <memory>
#include <string>

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleDIO.h"

namespace wq::test {

/** A channel of no vendor: the base's data, nothing else. */
class TestChannel : public CEleChannel {
public:
    explicit TestChannel(CVantorUnit* unit = nullptr, const WCHAR* id = u"", const WCHAR* name = u"") : CEleChannel(unit)
    {
        channel_id = id;
        SetName(name);
    }
    CString GetClassNameW() const override { return u"TestChannel"; }
    std::unique_ptr<CElementBase> Clone() const override
    {
        auto copy = std::make_unique<TestChannel>(GetVantorUnit());
        CopyBaseValues(*this, *copy);
        copy->channelClass = channelClass;
        copy->tampering = tampering;
        return copy;
    }
    void UpdatePartialXML(const WCHAR*) override {}
    using CEleChannel::GetXML;
    CString GetXML() const override { return CString(); }
    CString GetXML(unsigned long) const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }
    CString GetDIOXML() const override { return CString(); }
    CString GetOtherParameter(const CString&) const override { return CString(); }
    ChannelClass GetChannelClass() const override { return channelClass; }
    int GetTamperingCount() const override { return tampering; }

    /** Adds a point with the given attributes ("name" becomes its element name). */
    CEleDIO* AddPoint(CEleDIO::DIO_TYPE type, const WCHAR* point, std::map<std::u16string, std::u16string> settings)
    {
        auto dio = std::make_shared<CEleDIO>(type, GetVantorUnit(), channel_id);
        dio->m_point = point;
        dio->m_attributes[u"point"] = point;
        for (const auto& [key, value] : settings)
            dio->m_attributes[key.c_str()] = value.c_str();
        dio->SetName(settings.count(u"name") ? settings[u"name"].c_str() : u"");
        dio_points.push_back(dio);
        return dio.get();
    }

    ChannelClass channelClass = ChannelClass::Base;
    int tampering = 0;
};

} // namespace wq::test
