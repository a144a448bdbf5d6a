/*
 * Gathers request names from the filtered catalogue, the extra list, the camera kinds, suffixes
 * and vendor words, and finally the vendor handlers, in that order. Every candidate goes through
 * one local helper, so a name that two sources yield keeps its first place. Camera kinds without a
 * section are held back during the catalogue pass and joined with the suffixes after it. Nothing
 * is cached: a call walks all the sources again.
 */
#include "testing/recorder-sim/cameras/SimKernelRequests.h"

#include <set>

#include "Lensetup/LensetupHandlerFactory.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::sim {

std::vector<std::string> KernelRequestNames()
{
    constexpr char16_t kCameraPrefix[] = u"Update.Vantor.Camera-";
    std::vector<std::string> names;
    std::set<std::string> seen;
    const auto add = [&](const CString& name) {
        std::string text = name.ToUtf8();
        // The set takes a copy before the text is moved into the list; moving first would record
        // an emptied string.
        if (seen.insert(text).second)
            names.push_back(std::move(text));
    };
    const CString prefix(kCameraPrefix);
    // A kind has no further dot behind the 21-character prefix: "Update.Vantor.Camera-Axis" would
    // wait here, "Update.Vantor.Camera-Axis.Image" would be added at once.
    std::vector<CString> bare;
    for (const CatalogueEntry& entry : kMessageCatalogue) {
        if (entry.section != CatalogueSection::Broker && entry.section != CatalogueSection::CameraKind)
            continue;
        const CString name(entry.text);
        const CString kind = name.Left(name.Find(u'.'));
        if (kind != u"Query" && kind != u"Update" && kind != u"Control" && kind != u"Register")
            continue;
        // A bare camera kind is never sent alone: the kernel joins it with a section.
        if (name.Left(prefix.GetLength()) == prefix && name.Find(u'.', prefix.GetLength()) < 0) {
            bare.push_back(name);
            continue;
        }
        add(name);
    }
    for (const WCHAR* name : kRequestsOutsideCatalogue)
        add(name);
    for (const CString& kind : bare)
        for (const CString& suffix : CameraSectionSuffixes())
            add(ComposeCameraSectionName(kind, suffix));
    for (const CString& word : CameraKindWords()) {
        for (const CString& command : CameraVendorCommands())
            add(ComposeCameraVendorName(word, command));
        // The detail and default queries the controller composes for every camera family.
        for (const char16_t* query : {u".ChannelDetail", u".ImageDefault", u".VideoDefault"})
            add(CString(u"Query.Vantor.Camera-") + word + query);
    }
    // The camera configuration library's search, install and settings requests, vendor by
    // vendor, as its handlers compose them.
    LensetupHandlerFactory* factory = LensetupHandlerFactory::instance();
    using Type = LensetupHandler::MessageType;
    for (const std::string& key : factory->vendorKeys()) {
        const boost::shared_ptr<LensetupHandler> handler = factory->getConfigHandlerByVendor(key);
        if (!handler)
            continue;
        for (const std::string* type : {&Type::CAMERA_AUTOFIND, &Type::CAMERA_INSTALL, &Type::CAMERA_REMOVE,
                                        &Type::CAMERA_CHANGECODEC, &Type::CAMERA_DETAIL, &Type::CAMERA_DEFAULT_IMAGE_VALUE,
                                        &Type::CAMERA_DEFAULT_VIDEO_VALUE, &Type::CAMERA_DEFAULT_CAMERA_VALUE,
                                        &Type::CAMERA_GET_IMAGE}) {
            // Fresh for each type, so a handler that composes no name leaves it empty instead of
            // repeating the last one. The body is not used.
            CString name, body;
            handler->composeXMLByMessageType(*type, name, body, {});
            if (!name.IsEmpty())
                add(name);
        }
    }
    return names;
}

} // namespace wq::sim
