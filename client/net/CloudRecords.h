#pragma once
// The records of the cloud copy of the save: the four documents (player, inventory, state, version)
// whole or as patches between two document versions. Plain data that the account service carries
// as BSON objects keyed by the field names; nothing in the game builds or applies them yet.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Corvane::Zandrel {

// One document whole: its version, the hash of its text and the text.
class CloudDocument {
public:
    int32_t docVersion = 0;
    std::string hash;
    std::string data;
};

// One document as the change from one version to the next: the hash of the resulting text and the
// JSON diff.
class CloudPatch {
public:
    int32_t sourceDocVersion = 0;
    int32_t targetDocVersion = 0;
    std::string hash;
    std::string diff;
};

class CloudDocumentPackage {
public:
    CloudDocument player;
    CloudDocument inventory;
    CloudDocument state;
    CloudDocument version;
};

class CloudPatchPackage {
public:
    CloudPatch player;
    CloudPatch inventory;
    CloudPatch state;
    CloudPatch version;
};

#define ZANDREL_CLOUD_RECORDS(X)                                                                                       \
    X(CloudDocument)                                                                                                   \
    X(CloudPatch)                                                                                                      \
    X(CloudDocumentPackage)                                                                                            \
    X(CloudPatchPackage)

#define ZANDREL_CLOUD_RECORD_JSON_DECL(T)                                                                              \
    void to_json(nlohmann::json& j, const T& value);                                                                   \
    void from_json(const nlohmann::json& j, T& value);
ZANDREL_CLOUD_RECORDS(ZANDREL_CLOUD_RECORD_JSON_DECL)
#undef ZANDREL_CLOUD_RECORD_JSON_DECL

} // namespace Corvane::Zandrel
