/*
 * Keeps one process-wide table from key to handler, filled on the first call of instance(). A
 * lookup by camera model is reduced to a key and passed to the lookup by string, which returns the
 * shared handler or logs an error and returns an empty pointer. All callers asking for one key
 * receive the same handler object, so handlers must stay free of per-request state.
 */
#include "Lensetup/LensetupHandlerFactory.h"

#include "Lensetup/VendorHandlers.h"

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

namespace wq {

LensetupHandlerFactory* LensetupHandlerFactory::instance_ = nullptr;
// Constructed during static initialisation, like the logger below, so instance() must not be
// called from another file's static initialisers.
std::map<std::string, boost::shared_ptr<LensetupHandler>> LensetupHandlerFactory::camera_vendor_cfghandler_map_;
log4cpp::Category& LensetupHandlerFactory::logger_ = log4cpp::Category::getInstance("wq.vms.vms.lensetup");

namespace {

// Gives every handler class a maker of the same signature, so that the table below can hold them
// as plain function pointers.
template <class Handler>
boost::shared_ptr<LensetupHandler> LensetupMake()
{
    return boost::shared_ptr<LensetupHandler>(new Handler());
}

// Keys go through ToText, while the lookup by model appends ":*" by hand; the two meet only as
// long as ToText writes "vendor:model".
std::string LensetupKey(const char* vendor, const char* model)
{
    return CameraModel::retval{vendor, model}.ToText();
}

} // namespace

LensetupHandlerFactory* LensetupHandlerFactory::instance()
{
    // The test and the creation are not locked, hence the need for a first call from a single
    // thread.
    if (instance_ == nullptr) {
        instance_ = new LensetupHandlerFactory();
        createAllLensetupHandler();
    }
    return instance_;
}

void LensetupHandlerFactory::createAllLensetupHandler()
{
    // "Quiron" and "Quiron:*" get two separate objects of the same class, whereas "Quiron2" and
    // "Halden2" have classes of their own. A new vendor needs a row here to be found.
    const std::pair<std::string, boost::shared_ptr<LensetupHandler> (*)()> rows[] = {
        {LensetupKey("ACTi", "*"), &LensetupMake<ActiLensetupHandler>},
        {LensetupKey("Arecont", "*"), &LensetupMake<ArecontLensetupHandler>},
        {LensetupKey("GE", "*"), &LensetupMake<GELensetupHandler>},
        {LensetupKey("Axis", "*"), &LensetupMake<AxisLensetupHandler>},
        {LensetupKey("Bosch", "*"), &LensetupMake<BoschLensetupHandler>},
        {LensetupKey("WQD", "fake"), &LensetupMake<WQDFakeLensetupHandler>},
        {LensetupKey("WQD", "generic"), &LensetupMake<WQDGenericLensetupHandler>},
        {LensetupKey("WQD", "virtual"), &LensetupMake<WQDVirtualLensetupHandler>},
        {LensetupKey("IQeye", "*"), &LensetupMake<IQEyeLensetupHandler>},
        {LensetupKey("Infinova", "*"), &LensetupMake<InfinovaLensetupHandler>},
        {LensetupKey("Quiron", "*"), &LensetupMake<QuironLensetupHandler>},
        {"Quiron2", &LensetupMake<QuironV2LensetupHandler>},
        {"Quiron", &LensetupMake<QuironLensetupHandler>},
        {LensetupKey("Panasonic", "*"), &LensetupMake<PanasonicLensetupHandler>},
        {LensetupKey("Pelco", "*"), &LensetupMake<PelcoLensetupHandler>},
        {LensetupKey("Halden", "*"), &LensetupMake<HaldenLensetupHandler>},
        {"Halden2", &LensetupMake<HaldenV2LensetupHandler>},
        {LensetupKey("Samsung", "*"), &LensetupMake<SamsungLensetupHandler>},
        {LensetupKey("Sony", "*"), &LensetupMake<SonyLensetupHandler>},
        {LensetupKey("Toshiba", "*"), &LensetupMake<ToshibaLensetupHandler>},
        {LensetupKey("Vivotek", "*"), &LensetupMake<VivotekLensetupHandler>},
        {LensetupKey("Tessar", "*"), &LensetupMake<TessarLensetupHandler>},
        {LensetupKey("AD", "*"), &LensetupMake<ADLensetupHandler>},
        {LensetupKey("Dorvo", "*"), &LensetupMake<DorvoLensetupHandler>},
        {LensetupKey("Mobotix", "*"), &LensetupMake<MobotixLensetupHandler>},
        {LensetupKey("Zavio", "*"), &LensetupMake<ZavioLensetupHandler>},
        {LensetupKey("Hikvision", "*"), &LensetupMake<HikVisionLensetupHandler>},
        {LensetupKey("AASSET", "*"), &LensetupMake<AassetLensetupHandler>},
        {LensetupKey("Lilin", "*"), &LensetupMake<LilinLensetupHandler>},
        {LensetupKey("FlexWATCH", "*"), &LensetupMake<FlexWATCHLensetupHandler>},
        {LensetupKey("Sanyo", "*"), &LensetupMake<SanyoLensetupHandler>},
        {LensetupKey("iCanTek", "*"), &LensetupMake<iCantTekLensetupHandler>},
        {LensetupKey("DynaColor", "*"), &LensetupMake<DynaColorLensetupHandler>},
    };
    // Assignment replaces an earlier entry, so with a repeated key the later row wins. Running
    // this again makes new handlers, while holders of the old pointers keep theirs alive.
    for (const auto& [key, make] : rows)
        camera_vendor_cfghandler_map_[key] = make();
    logger_.log(log4cpp::Priority::INFO, "LensetupHandlerFactory create all camera config handler successfully");
    // Read back from the map, so each key is logged once and in key order.
    for (const auto& [key, handler] : camera_vendor_cfghandler_map_)
        logger_.log(log4cpp::Priority::INFO, "camera config handler [%s] is supported", key.c_str());
}

boost::shared_ptr<LensetupHandler> LensetupHandlerFactory::getConfigHandlerByVendor(const CameraModel::retval& model)
{
    // Only these two devices keep their model in the key: WQD with "fake" gives "WQD:fake", while
    // Axis with any model gives "Axis:*".
    const bool ownDevice = model.vendor == "WQD" && (model.model == "fake" || model.model == "virtual");
    return getConfigHandlerByVendor(ownDevice ? model.ToText() : model.vendor + ":*");
}

boost::shared_ptr<LensetupHandler> LensetupHandlerFactory::getConfigHandlerByVendor(const std::string& key)
{
    // find() leaves the map unchanged on a miss; operator[] would insert an empty handler, which
    // vendorKeys() would then report, and would write to a table meant to be only read.
    const auto found = camera_vendor_cfghandler_map_.find(key);
    if (found != camera_vendor_cfghandler_map_.end())
        return found->second;
    logger_.log(log4cpp::Priority::ERROR, "Unsupport camera vendor: [%s], when get config handler", key.c_str());
    // Callers have to test the pointer before using it.
    return {};
}

std::vector<std::string> LensetupHandlerFactory::vendorKeys() const
{
    std::vector<std::string> keys;
    // The order is by character code: "Quiron" comes before "Quiron2" and that before "Quiron:*",
    // and "iCanTek:*" follows "Zavio:*" because lower case sorts after upper case.
    for (const auto& [key, handler] : camera_vendor_cfghandler_map_)
        keys.push_back(key);
    return keys;
}

} // namespace wq
