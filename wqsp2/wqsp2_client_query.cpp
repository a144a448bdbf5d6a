#include "wqsp2/wqsp2_client.h"

#include "wqsp2/wqsp2_client_internal.h"

namespace wq {

bool WQSP2Client::appendQueryResult(const boost::shared_ptr<WQCP2RespMessage>&)
{
    return false;
}

void WQSP2Client::bookkeepQuery(const AVAFElementPtr&)
{
}

} // namespace wq
