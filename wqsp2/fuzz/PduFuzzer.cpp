// libFuzzer entry for every reader of stream-protocol peer bytes.

#include <xercesc/util/PlatformUtils.hpp>

#include "wqsp2/fuzz/PduFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xercesc::XMLPlatformUtils::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wq::fuzz::FuzzPdu(data, size);
    return 0;
}
