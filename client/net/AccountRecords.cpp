/*
 * Lists the fields by which each account record is converted to and from JSON.
 */
#include "client/net/AccountRecords.h"

#include "gamedata/model/RecordJson.h"

namespace Corvane::Zandrel {

// The stringized member name serves as the field's name, so renaming a member changes the message
// format.
#define F(field) RecordJson::Field(#field, &Rec::field)

ZANDREL_RECORD_FIELDS(AccountArgs, F(loginType), F(deviceID), F(accountID), F(accountPassword))
ZANDREL_RECORD_FIELDS(ReconnectArgs, F(loginType), F(loginToken), F(deviceID), F(accountID), F(accountPassword))
ZANDREL_RECORD_FIELDS(LoginReplyMessage, F(loginToken))
ZANDREL_RECORD_FIELDS(PlatformInfo, F(devicePlatform), F(dataEyeID), F(channelID), F(clientVersionCode))

#undef F

} // namespace Corvane::Zandrel
