// The pipeline's signal headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/viewer/ViewerOperator.h"
#include "sdrv/describe_source/DescribeManager_.h"

#include "Pelion/app/windows/LiveVideo.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "Pelion/viewer/window/ConfigViewerPreview.h"

namespace pelion {

void InstallViewerOperators()
{
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
    // The camera settings pages' live previews.
    CConfigViewerHost::SetViewerFactory(ConfigViewerPreviewFactory());
}

void RemoveViewerOperators()
{
    CViewerWnd::SetOperatorFactory({});
    CConfigViewerHost::SetViewerFactory(nullptr);
    // A program started again in the same process would otherwise leave one more session thread
    // behind at each end.
    wq::DescribeManager_::instance().closeAll();
}

} // namespace pelion
