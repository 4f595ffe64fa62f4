#pragma once
// The replies and pushes of the account service, listed once in protocol order:
//   X(Name, (parameters), (arguments))
// ClientNetworkService makes its events, raises, readers and writers from this list, and the ids
// below come from it: each is the CRC-16/ARC of the name, carried on the wire as an unsigned 16-bit
// number. The five names the game replies share (ReplyCreateAccount, ReplyLogin, ReplyLogout,
// ReplySetUsername, ReplySetUserIcon) have the same ids as there, with other arguments.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/net/Crc16.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

class LoginReplyMessage;
class SystemEventMessage;
class CloudDocumentPackage;

// clang-format off
#define ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(X)                                                                       \
    X(ReplyCreateAccount, (::Corvane::Zandrel::AccountResult result), (result))                                        \
    X(ReplyLogin, (::Corvane::Zandrel::LoginResult result, const std::shared_ptr<::Corvane::Zandrel::LoginReplyMessage>& reply), (result, reply)) \
    X(ReplyLogout, (::Corvane::Zandrel::LoginResult result), (result))                                                 \
    X(ReplyReconnect, (::Corvane::Zandrel::LoginResult result), (result))                                              \
    X(ReplyGetServerVersion, (int32_t versionCode), (versionCode))                                                     \
    X(ReplySetUsername, (::Corvane::Zandrel::AccountResult result), (result))                                          \
    X(ReplySetUserIcon, (::Corvane::Zandrel::AccountResult result), (result))                                          \
    X(ReplySetPlayerLevel, (::Corvane::Zandrel::GameStateResult result), (result))                                     \
    X(ReplySetDeviceToken, (::Corvane::Zandrel::AccountResult result), (result))                                       \
    X(ReplySetPlatformInfo, (::Corvane::Zandrel::AccountResult result), (result))                                      \
    X(PushAccountData, (Engine::NetBuffer& buffer), (buffer))                                                          \
    X(PushGameStateData, (Engine::NetBuffer& buffer), (buffer))                                                        \
    X(PushMailboxData, (Engine::NetBuffer& buffer), (buffer))                                                          \
    X(PushSocialData, (Engine::NetBuffer& buffer), (buffer))                                                           \
    X(PushSystemEvent, (const std::shared_ptr<::Corvane::Zandrel::SystemEventMessage>& msg), (msg))                    \
    X(ReplyReadMail, (::Corvane::Zandrel::MailResult result, int32_t mailID), (result, mailID))                        \
    X(ReplySendServiceMail, (::Corvane::Zandrel::ServiceMailResult result), (result))                                  \
    X(ReplyDownloadCloudDocument, (::Corvane::Zandrel::CloudStorageResult result, const std::shared_ptr<::Corvane::Zandrel::CloudDocumentPackage>& package), (result, package)) \
    X(ReplyUploadCloudDocument, (::Corvane::Zandrel::CloudStorageResult result), (result))                             \
    X(ReplySyncCloudDocument, (::Corvane::Zandrel::CloudStorageResult result), (result))
// clang-format on

// Every member in list order: ClientNetworkServiceMsgTypes(), ToString, ClientNetworkServiceMsgTypeFromId.
ZANDREL_DECLARE_MESSAGE_IDS(ClientNetworkServiceMsgType, ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS)

} // namespace Corvane::Zandrel
