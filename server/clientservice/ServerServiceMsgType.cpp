/*
 * Expands the operation list into the definitions behind the request ids.
 */
#include "server/clientservice/ServerServiceMsgType.h"

namespace Corvane::Zandrel {

ZANDREL_DEFINE_MESSAGE_IDS(ServerServiceMsgType, ZANDREL_SERVER_SERVICE_OPERATIONS)

} // namespace Corvane::Zandrel
