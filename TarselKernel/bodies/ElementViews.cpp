#include "TarselKernel/bodies/ElementViews.h"

namespace wq {

IAccountView::~IAccountView() = default;
IAccountGroupView::~IAccountGroupView() = default;
IVantorView::~IVantorView() = default;
IVolumeView::~IVolumeView() = default;
IXmlElementView::~IXmlElementView() = default;
ISimpleAlarmRuleView::~ISimpleAlarmRuleView() = default;
IChannelView::~IChannelView() = default;
IDioView::~IDioView() = default;

} // namespace wq
