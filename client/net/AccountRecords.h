#pragma once
// The records of the account service: the arguments of log-in, reconnection and platform
// information, and the log-in reply. Plain classes with public fields; on a message buffer each
// travels as one BSON object keyed by the field names (members absent or null keep their defaults).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

// Log-in and account creation.
class AccountArgs {
public:
    LoginType loginType = LoginType::DeviceID;
    std::string deviceID;
    std::string accountID;
    std::string accountPassword;
};

// Resuming a session with the token of an earlier log-in.
class ReconnectArgs {
public:
    LoginType loginType = LoginType::DeviceID;
    std::string loginToken;
    std::string deviceID;
    std::string accountID;
    std::string accountPassword;
};

// What a successful log-in hands back.
class LoginReplyMessage {
public:
    std::string loginToken;
};

// The device's platform, sent after a log-in.
class PlatformInfo {
public:
    DevicePlatform devicePlatform = DevicePlatform::Android;
    std::string dataEyeID;
    std::string channelID;
    std::string clientVersionCode;
};

// An account as the client knows it: nothing yet.
class Account {
public:
};

#define ZANDREL_ACCOUNT_RECORDS(X)                                                                                     \
    X(AccountArgs)                                                                                                     \
    X(ReconnectArgs)                                                                                                   \
    X(LoginReplyMessage)                                                                                               \
    X(PlatformInfo)

#define ZANDREL_ACCOUNT_RECORD_JSON_DECL(T)                                                                            \
    void to_json(nlohmann::json& j, const T& value);                                                                   \
    void from_json(const nlohmann::json& j, T& value);
ZANDREL_ACCOUNT_RECORDS(ZANDREL_ACCOUNT_RECORD_JSON_DECL)
#undef ZANDREL_ACCOUNT_RECORD_JSON_DECL

} // namespace Corvane::Zandrel
