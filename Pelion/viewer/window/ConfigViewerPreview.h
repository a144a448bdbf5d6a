#pragma once

// The camera settings pages' live preview (what their viewer hosts embed) as a configuration
// viewer. The program installs the factory with the settings kit's hosts.

#include "Pelion/settings/kit/CConfigViewerHost.h"

#include <functional>
#include <memory>

namespace wq {
class IViewerOperator;
}

/** Previews on the real tile controller, or on what `operators` makes (tests). */
pelion::settings::ConfigViewerFactory ConfigViewerPreviewFactory(
    std::function<std::shared_ptr<wq::IViewerOperator>()> operators = {});
