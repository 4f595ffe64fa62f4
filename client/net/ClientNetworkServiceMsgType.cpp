/*
 * Expands the account service's event list into the definitions behind its message ids.
 */
#include "client/net/ClientNetworkServiceMsgType.h"

namespace Corvane::Zandrel {

ZANDREL_DEFINE_MESSAGE_IDS(ClientNetworkServiceMsgType, ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS)

} // namespace Corvane::Zandrel
