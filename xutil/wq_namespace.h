#pragma once

// The maker's names that the whole system shares: the domain used by discovery (device and
// service names, own header names, cache columns) and the namespace URI of `wq:` message bodies.
// The domain sits under the reserved ".example" top-level domain so that it can never collide
// with a real one.

namespace wq {

/** The maker's domain, lower case. */
inline constexpr char kMakerDomain[] = "orvalis.example";

/** The maker's domain as it appears in own header names ("PRODUCTNAME.ORVALIS.EXAMPLE"). */
inline constexpr char kMakerHeaderSuffix[] = "ORVALIS.EXAMPLE";

/** The URN domain of discovery names: "schemas-" and the domain with its dots as dashes. */
inline constexpr char kMakerUrnDomain[] = "schemas-orvalis-example";

/** The suffix of cache columns derived from own headers: the domain with dots as underscores. */
inline constexpr char kMakerColumnSuffix[] = "orvalis_example";

/** The namespace URI bound to the `wq` prefix of every message body. */
inline constexpr char kMessageNamespaceUri[] = "http://www.orvalis.example/wq";

} // namespace wq
