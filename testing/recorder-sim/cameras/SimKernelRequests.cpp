#include "testing/recorder-sim/cameras/SimKernelRequests.h"

#include <set>

#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::sim {

std::vector<std::string> KernelRequestNames()
{
    constexpr char16_t kCameraPrefix[] = u"Update.Vantor.Camera-";
    std::vector<std::string> names;
    std::set<std::string> seen;
    const auto add = [&](const CString& name) {
        std::string text = name.ToUtf8();
        if (seen.insert(text).second)
            names.push_back(std::move(text));
    };
    const CString prefix(kCameraPrefix);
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
    for (const CString& kind : bare)
        for (const CString& suffix : CameraSectionSuffixes())
            add(ComposeCameraSectionName(kind, suffix));
    for (const CString& word : CameraKindWords())
        for (const CString& command : CameraVendorCommands())
            add(ComposeCameraVendorName(word, command));
    return names;
}

} // namespace wq::sim
