#pragma once

// Shared pieces of the channel tests: texts of recorder replies, a parsed reply, and the table
// of golden texts every vendor's sections are checked with.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannel.h"

namespace wq::test {

/** A channel-detail reply around `inner`: channel 3:0 named Cam of `vmodel`. */
inline std::u16string Detail(const std::u16string& inner, const std::u16string& vmodel = u"Any:Model")
{
    return u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel_detail channel_id='3:0' channel_name='Cam' uc_id='7' vmodel='" +
           vmodel + u"'>" + inner + u"</wq:channel_detail></wq:msgbody>";
}

/** A reply parsed for SaveXmlToDefaultValue. */
inline CXMLParser Parsed(const std::u16string& inner)
{
    CXMLParser parser;
    parser.LoadXML((u"<wq:msgbody xmlns:wq='urn:wq'>" + inner + u"</wq:msgbody>").c_str());
    return parser;
}

inline std::string U8(const CString& text)
{
    return text.ToUtf8();
}

/** One golden case: a channel prepared by `setup`, the mask and the exact text GetXML(mask,
 *  "update") writes. */
template <typename Channel>
struct GoldenCase {
    const char* what;
    std::function<void(Channel&)> setup;
    unsigned long mask;
    std::u16string expected;
};

template <typename Channel>
void ExpectGolden(const std::vector<GoldenCase<Channel>>& cases)
{
    for (const auto& c : cases) {
        Channel channel(nullptr);
        channel.SetXML(Detail(u"").c_str());
        if (c.setup)
            c.setup(channel);
        EXPECT_EQ(U8(channel.GetXML(c.mask, u"update")), U8(CString(c.expected.c_str()))) << c.what;
    }
}

} // namespace wq::test
