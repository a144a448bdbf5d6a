// The pipeline's signal headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/viewer/ViewerOperator.h"

#include "Pelion/app/windows/LiveVideo.h"
#include "Pelion/viewer/window/CViewerWnd.h"

namespace pelion {

void InstallViewerOperators()
{
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
}

void RemoveViewerOperators()
{
    CViewerWnd::SetOperatorFactory({});
}

} // namespace pelion
