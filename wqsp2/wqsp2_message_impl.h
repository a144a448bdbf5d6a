#pragma once

// Template members of the message bases (included by wqsp2_message.h).

#include <cstring>

#include "wqsp2/wire.h"

namespace wq {
namespace wqsp2 {

/** A new zero-filled byte array of `count` bytes (at least one allocated). */
boost::shared_array<uint8_t> NewBytes(size_t count);

/** The header followed by `attrsLength` attribute bytes written by `fill`. */
template <typename Fill>
PduBytes Assemble(const PduBytes& header, uint32_t attrsLength, Fill&& fill)
{
    if (header.empty())
        return {};
    PduBytes out;
    out.length = header.length + attrsLength;
    out.bytes = NewBytes(out.length);
    std::memcpy(out.bytes.get(), header.bytes.get(), header.length);
    wire::Writer w(out.bytes.get() + header.length, attrsLength);
    fill(w);
    return out;
}

} // namespace wqsp2

template <typename Fill>
PduBytes WQCP2ReqMessage::marshal_with(uint32_t attrsLength, Fill&& fill)
{
    attrs_len = attrsLength;
    return wqsp2::Assemble(marshal_header(), attrsLength, std::forward<Fill>(fill));
}

template <typename Fill>
PduBytes WQCP2RespMessage::marshal_with(uint32_t attrsLength, Fill&& fill)
{
    attrs_len = attrsLength;
    return wqsp2::Assemble(marshal_header(), attrsLength, std::forward<Fill>(fill));
}

} // namespace wq
