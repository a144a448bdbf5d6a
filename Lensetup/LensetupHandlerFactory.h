#pragma once

// The registry of the camera configuration handlers: one shared handler per vendor key, made at
// the first use of the factory. A key is "vendor:*" for a vendor's every model, "WQD:fake" and
// "WQD:virtual" for the maker's simulated and virtual devices, or one of the plain words
// "Quiron", "Quiron2" and "Halden2" that the install flow uses for the generation the operator
// picked. Keys compare exactly, letter case included.
//
// Thread: the first call of instance() makes the registry; call it first from one thread (the
// user-interface thread). Afterwards the registry is only read.

#include "Lensetup/LensetupHandler.h"
#include "xutil/domain.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
} // namespace log4cpp

namespace wq {

class LENSETUP_API LensetupHandlerFactory {
public:
    static LensetupHandlerFactory* instance();
    /** Makes one handler of each vendor class and registers it under its key (a key already
     *  present gets the new handler). */
    static void createAllLensetupHandler();

    /** The handler of the model's vendor ("vendor:*", or "WQD:fake" / "WQD:virtual"); empty, with
     *  an error logged, when none is registered. */
    boost::shared_ptr<LensetupHandler> getConfigHandlerByVendor(const CameraModel::retval& model);
    /** The handler registered under the key as given; empty, with an error logged, when none. */
    boost::shared_ptr<LensetupHandler> getConfigHandlerByVendor(const std::string& key);
    /** The keys registered, in key order. */
    std::vector<std::string> vendorKeys() const;

    LensetupHandlerFactory& operator=(const LensetupHandlerFactory&) { return *this; }

private:
    LensetupHandlerFactory() = default;
    ~LensetupHandlerFactory() = default;

    static LensetupHandlerFactory* instance_;
    static std::map<std::string, boost::shared_ptr<LensetupHandler>> camera_vendor_cfghandler_map_;
    static log4cpp::Category& logger_;
};

} // namespace wq
