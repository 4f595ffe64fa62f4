#pragma once
// IServerNetworkService: the requests of the account service (accounts, log-in, profile, mail,
// ladder, notices, gifts and the cloud copy of the save). Like the game requests they return
// nothing; the answers arrive as events of ClientNetworkService.
//
// Every request is listed once, in protocol order, in ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS:
//   X(Name, Kind, (parameters), (arguments))
// Kind is Interface for the operations of IServerNetworkService (in its slot order) and ProxyOnly
// for the two ladder requests that only the proxy offers. The interface, the request ids, the proxy
// and its request writers are generated from it.
//
// Record arguments travel as shared objects, as the game requests' records do.
#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class AccountArgs;
class ReconnectArgs;
class PlatformInfo;
class ServiceMailMessage;
class CloudDocumentPackage;
class CloudPatchPackage;

// clang-format off
#define ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(X)                                                                   \
    X(CreateAccount, Interface, (const std::shared_ptr<::Corvane::Zandrel::AccountArgs>& args), (args))                \
    X(Login, Interface, (const std::shared_ptr<::Corvane::Zandrel::AccountArgs>& args), (args))                        \
    X(Logout, Interface, (), ())                                                                                       \
    X(Reconnect, Interface, (const std::shared_ptr<::Corvane::Zandrel::ReconnectArgs>& args), (args))                  \
    X(GetServerVersion, Interface, (), ())                                                                             \
    X(SetUsername, Interface, (const std::string& username), (username))                                               \
    X(SetUserIcon, Interface, (const std::string& icon), (icon))                                                       \
    X(SetPlayerLevel, Interface, (int32_t level), (level))                                                             \
    X(SetDeviceToken, Interface, (const std::string& deviceToken), (deviceToken))                                      \
    X(SetPlatformInfo, Interface, (const std::shared_ptr<::Corvane::Zandrel::PlatformInfo>& info), (info))             \
    X(GetAccountData, Interface, (), ())                                                                               \
    X(GetGameStateData, Interface, (), ())                                                                             \
    X(GetMailboxData, Interface, (), ())                                                                               \
    X(GetSocialData, Interface, (), ())                                                                                \
    X(ReadMail, Interface, (int32_t mailID), (mailID))                                                                 \
    X(ClaimMailReward, Interface, (int32_t mailID), (mailID))                                                          \
    X(StartLadderTournament, ProxyOnly, (), ())                                                                        \
    X(GetLadderRank, Interface, (), ())                                                                                \
    X(GetLadderLeaderboard, ProxyOnly, (::Corvane::Zandrel::LadderTournamentGroup group, int64_t start, int64_t end), (group, start, end)) \
    X(GetNoticeboard, Interface, (), ())                                                                               \
    X(RedeemGift, Interface, (const std::string& code), (code))                                                        \
    X(SendServiceMail, Interface, (const std::shared_ptr<::Corvane::Zandrel::ServiceMailMessage>& mail), (mail))       \
    X(GetPopup, Interface, (), ())                                                                                     \
    X(DownloadCloudDocument, Interface, (), ())                                                                        \
    X(UploadCloudDocument, Interface, (const std::shared_ptr<::Corvane::Zandrel::CloudDocumentPackage>& package), (package)) \
    X(SyncCloudDocument, Interface, (const std::shared_ptr<::Corvane::Zandrel::CloudPatchPackage>& args), (args))
// clang-format on

// Expands F(Name, Params, Args) for the rows of one kind only.
#define ZANDREL_NETWORK_OP_IF_Interface(F, Name, Params, Args) F(Name, Params, Args)
#define ZANDREL_NETWORK_OP_IF_ProxyOnly(F, Name, Params, Args)
#define ZANDREL_NETWORK_OP_UNLESS_Interface(F, Name, Params, Args)
#define ZANDREL_NETWORK_OP_UNLESS_ProxyOnly(F, Name, Params, Args) F(Name, Params, Args)

class IServerNetworkService {
public:
    virtual ~IServerNetworkService() = default;

#define ZANDREL_NETWORK_SERVICE_PURE_OP(Name, Params, Args) virtual void Name Params = 0;
#define ZANDREL_NETWORK_SERVICE_PURE(Name, Kind, Params, Args)                                                         \
    ZANDREL_NETWORK_OP_IF_##Kind(ZANDREL_NETWORK_SERVICE_PURE_OP, Name, Params, Args)
    ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NETWORK_SERVICE_PURE)
#undef ZANDREL_NETWORK_SERVICE_PURE
#undef ZANDREL_NETWORK_SERVICE_PURE_OP
};

} // namespace Corvane::Zandrel
