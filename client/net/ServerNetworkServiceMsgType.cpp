/*
 * Expands the request list into the definitions behind the header's declarations.
 */
#include "client/net/ServerNetworkServiceMsgType.h"

namespace Corvane::Zandrel {

ZANDREL_DEFINE_MESSAGE_IDS(ServerNetworkServiceMsgType, ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS)

} // namespace Corvane::Zandrel
