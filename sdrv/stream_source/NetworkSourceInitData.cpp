#include "sdrv/stream_source/NetworkSourceInitData.h"

#include "xutil/wq_init_guard.h"

namespace wq {

std::string DigestPassword(std::string_view clearPassword)
{
    if (clearPassword.empty())
        return {};
    const SharedText digest = Sha1HexDigest(std::string(clearPassword));
    return digest ? std::string(digest.get()) : std::string();
}

void NetworkSourceInitData::setPassword(std::string_view clearPassword)
{
    password = DigestPassword(clearPassword);
}

} // namespace wq
