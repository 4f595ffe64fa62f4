#include "gamedata/model/DocumentJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/util/JsonExtension.h"
#include "engine/Log.h"
#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/DocumentMessageCodec.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Metadata.h"
#include "gamedata/model/ModelJson.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/model/Version.h"

namespace Corvane::Zandrel {

namespace {

using Ordered = nlohmann::ordered_json;

// The save form writes enums by name.
JsonSettings SaveSettings()
{
    JsonSettings settings;
    settings.enumsAsNames = true;
    return settings;
}

template <class T> Ordered Member(const T& value)
{
    return Ordered(nlohmann::json(value));
}

// A text that is not UTF-8 (one field) must not stop the whole document from being saved: it is
// written with replacement characters, after a warning.
std::string Dump(const Ordered& tree)
{
    try {
        return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        Engine::Debug::LogWarning("A document text is not UTF-8: it is saved with replacement characters");
        return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

nlohmann::json ParseObject(std::string_view json, const char* what)
{
    nlohmann::json tree = JsonExtension::FromJson(json);
    if (!tree.is_object()) throw std::invalid_argument(std::string(what) + " must be a JSON object");
    return tree;
}

// A member's value when it is present and not null.
const nlohmann::json* Find(const nlohmann::json& j, const char* name)
{
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

template <class T> void Read(const nlohmann::json& j, const char* name, T& into)
{
    if (const auto* value = Find(j, name)) ModelJson::ReadValue(*value, name, into);
}

// Reads a value and hands it to a setter.
template <class T, class Setter> void ReadInto(const nlohmann::json& j, const char* name, Setter&& set)
{
    if (const auto* value = Find(j, name)) {
        T read{};
        ModelJson::ReadValue(*value, name, read);
        std::forward<Setter>(set)(std::move(read));
    }
}

// Ranking rivals: an object keyed by instance id.
nlohmann::json RivalsToJson(const FakePlayerDictionary& rivals)
{
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [id, rival] : rivals) {
        if (rival)
            j[std::to_string(id)] = *rival;
        else
            j[std::to_string(id)] = nullptr;
    }
    return j;
}

FakePlayerDictionary RivalsFromJson(const nlohmann::json& j)
{
    if (!j.is_object()) throw std::invalid_argument("A rival dictionary must be a JSON object");
    FakePlayerDictionary rivals;
    for (const auto& [text, value] : j.items()) {
        if (!value.is_object()) throw std::invalid_argument("The rival " + text + " is not an object");
        auto rival = std::make_shared<FakePlayerItem>();
        value.get_to(*rival);
        rivals.emplace(DocumentMessageCodec::KeyFromText<int64_t>(text), std::move(rival));
    }
    return rivals;
}

// The dictionaries of a document message, each under its name.
template <class Owner> void WriteSections(Ordered& tree, const Owner& message)
{
    std::apply(
        [&](const auto&... section) {
            ((tree[std::string(section.name)] =
                  Ordered(DocumentMessageCodec::DictionaryToJson(message.*(section.dictionary)))),
             ...);
        },
        Owner::Sections());
}

// Each dictionary present goes through the document's setter of that dictionary.
template <class Owner, class Document, size_t... I>
void ReadSections(const nlohmann::json& j, Document& document, std::index_sequence<I...>)
{
    constexpr auto sections = Owner::Sections();
    (
        [&] {
            constexpr auto section = std::get<I>(sections);
            using Dict = typename decltype(section)::Dictionary;
            if (const auto* value = Find(j, std::string(section.name).c_str()))
                document.template SetSection<static_cast<int>(I)>(
                    DocumentMessageCodec::DictionaryFromJson<Dict>(*value));
        }(),
        ...);
}

template <class Owner, class Document> void ReadSections(const nlohmann::json& j, Document& document)
{
    ReadSections<Owner>(j, document, std::make_index_sequence<std::tuple_size_v<decltype(Owner::Sections())>>());
}

// ---- player

template <size_t... I> void WritePlayerScalars(Ordered& tree, const PlayerMessage& message, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::ZandrelFields();
    (
        [&] {
            using F = std::tuple_element_t<I, decltype(fields)>;
            nlohmann::json value;
            MessageFieldCodec<typename F::DeclaredType>::ToJson(value, F::StorageOf(message));
            tree[std::string(std::get<I>(fields).name)] = Ordered(value);
        }(),
        ...);
}

template <size_t... I> void ReadPlayerScalars(const nlohmann::json& j, Player& document, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::ZandrelFields();
    (
        [&] {
            using F = std::tuple_element_t<I, decltype(fields)>;
            const auto it = j.find(std::string(std::get<I>(fields).name));
            if (it == j.end()) return;
            auto value = MessageFieldCodec<typename F::DeclaredType>::FromJson(*it, std::get<I>(fields).name);
            if (value) document.SetScalar<static_cast<int>(I)>(std::move(*value));
        }(),
        ...);
}

template <size_t... I> void WritePlayerNested(Ordered& tree, const PlayerMessage& message, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::NestedMessages();
    ((tree[std::string(std::get<I>(fields).name)] = Member(*(message.*(std::get<I>(fields).member)))), ...);
}

template <size_t... I> void ReadPlayerNested(const nlohmann::json& j, Player& document, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::NestedMessages();
    (
        [&] {
            using M = typename std::tuple_element_t<I, decltype(fields)>::Message;
            const auto* value = Find(j, std::string(std::get<I>(fields).name).c_str());
            if (!value) return;
            if (!value->is_object())
                throw std::invalid_argument(std::string(std::get<I>(fields).name) + " must be a JSON object");
            auto nested = std::make_shared<M>();
            value->get_to(*nested);
            document.SetNested<static_cast<int>(I)>(std::move(nested));
        }(),
        ...);
}

constexpr auto PlayerScalarCount = std::tuple_size_v<decltype(PlayerMessage::ZandrelFields())>;
constexpr auto PlayerNestedCount = std::tuple_size_v<decltype(PlayerMessage::NestedMessages())>;

} // namespace

std::string DocumentJson::ToJson(const Player& document)
{
    JsonSettingsScope scope(SaveSettings());
    Ordered tree = Ordered::object();
    tree["LastLogin"] = Member(document.LastLogin());
    tree["LastLogout"] = Member(document.LastLogout());
    tree["RunGameTime"] = document.RunGameTime();
    tree["lastRank"] = document.lastRank;
    WritePlayerScalars(tree, document.Message(), std::make_index_sequence<PlayerScalarCount>());
    WritePlayerNested(tree, document.Message(), std::make_index_sequence<PlayerNestedCount>());
    return Dump(tree);
}

void DocumentJson::FromJson(std::string_view json, Player& document)
{
    const nlohmann::json j = ParseObject(json, "The player document");
    ReadInto<Engine::DateTime>(j, "LastLogin", [&](Engine::DateTime v) { document.SetLastLogin(v); });
    ReadInto<Engine::DateTime>(j, "LastLogout", [&](Engine::DateTime v) { document.SetLastLogout(v); });
    ReadInto<int32_t>(j, "RunGameTime", [&](int32_t v) { document.SetRunGameTime(v); });
    Read(j, "lastRank", document.lastRank);
    ReadPlayerScalars(j, document, std::make_index_sequence<PlayerScalarCount>());
    ReadPlayerNested(j, document, std::make_index_sequence<PlayerNestedCount>());
}

std::string DocumentJson::ToJson(const Inventory& document)
{
    JsonSettingsScope scope(SaveSettings());
    Ordered tree = Ordered::object();
    WriteSections(tree, document.Message());
    return Dump(tree);
}

void DocumentJson::FromJson(std::string_view json, Inventory& document)
{
    const nlohmann::json j = ParseObject(json, "The inventory document");
    ReadSections<InventoryMessageEx>(j, document);
}

std::string DocumentJson::ToJson(const State& document)
{
    JsonSettingsScope scope(SaveSettings());
    Ordered tree = Ordered::object();
    tree["AIAttackAmount"] = document.AIAttackAmount();
    tree["AIRobbedAmount"] = document.AIRobbedAmount();
    tree["FakePlayerLevelID"] = document.FakePlayerLevelID();
    tree["NewFakePlayerDate"] = Member(document.NewFakePlayerDate());
    tree["LevelRankRefreshDate"] = Member(document.LevelRankRefreshDate());
    tree["FakePlayerItems"] = Ordered(RivalsToJson(document.FakePlayerItems()));
    tree["RankIsNew"] = document.RankIsNew();
    tree["RankNewFakePlayerDate"] = Member(document.RankNewFakePlayerDate());
    tree["RankRefreshDate"] = Member(document.RankRefreshDate());
    tree["RankFakePlayerItems"] = Ordered(RivalsToJson(document.RankFakePlayerItems()));
    // Written only while something is pending, so saves without a pending grant keep their form.
    if (!document.PendingGrants().empty()) tree["PendingGrants"] = Member(document.PendingGrants());
    WriteSections(tree, document.Message());
    tree["TriggerTutorialState"] = document.TriggerTutorialState();
    tree["GameStorageFlagState"] = document.GameStorageFlagState();
    return Dump(tree);
}

void DocumentJson::FromJson(std::string_view json, State& document)
{
    const nlohmann::json j = ParseObject(json, "The state document");
    ReadInto<int32_t>(j, "AIAttackAmount", [&](int32_t v) { document.SetAIAttackAmount(v); });
    ReadInto<int32_t>(j, "AIRobbedAmount", [&](int32_t v) { document.SetAIRobbedAmount(v); });
    ReadInto<int32_t>(j, "FakePlayerLevelID", [&](int32_t v) { document.SetFakePlayerLevelID(v); });
    ReadInto<Engine::DateTime>(j, "NewFakePlayerDate", [&](Engine::DateTime v) { document.SetNewFakePlayerDate(v); });
    ReadInto<Engine::DateTime>(j, "LevelRankRefreshDate",
                               [&](Engine::DateTime v) { document.SetLevelRankRefreshDate(v); });
    if (const auto* rivals = Find(j, "FakePlayerItems")) document.SetFakePlayerItems(RivalsFromJson(*rivals));
    ReadInto<bool>(j, "RankIsNew", [&](bool v) { document.SetRankIsNew(v); });
    ReadInto<Engine::DateTime>(j, "RankNewFakePlayerDate",
                               [&](Engine::DateTime v) { document.SetRankNewFakePlayerDate(v); });
    ReadInto<Engine::DateTime>(j, "RankRefreshDate", [&](Engine::DateTime v) { document.SetRankRefreshDate(v); });
    if (const auto* rivals = Find(j, "RankFakePlayerItems")) document.SetRankFakePlayerItems(RivalsFromJson(*rivals));
    if (const auto* grants = Find(j, "PendingGrants")) {
        if (!grants->is_array()) throw std::invalid_argument("PendingGrants must be a JSON array");
        document.SetPendingGrants(grants->get<std::vector<Reward>>());
    }
    ReadSections<StateMessageEx>(j, document);
    ReadInto<uint32_t>(j, "TriggerTutorialState", [&](uint32_t v) { document.SetTriggerTutorialState(v); });
    ReadInto<uint32_t>(j, "GameStorageFlagState", [&](uint32_t v) { document.SetGameStorageFlagState(v); });
}

std::string DocumentJson::ToJson(const Version& record)
{
    Ordered tree = Ordered::object();
    tree["saveVersion"] = Member(record.saveVersion);
    return Dump(tree);
}

void DocumentJson::FromJson(std::string_view json, Version& record)
{
    const nlohmann::json j = ParseObject(json, "The version record");
    if (const auto it = j.find("saveVersion"); it != j.end()) it->get_to(record.saveVersion);
}

std::string DocumentJson::ToJson(const Metadata& record)
{
    Ordered tree = Ordered::object();
    tree["playerDocVersion"] = record.playerDocVersion;
    tree["inventoryDocVersion"] = record.inventoryDocVersion;
    tree["stateDocVersion"] = record.stateDocVersion;
    tree["versionDocVersion"] = record.versionDocVersion;
    return Dump(tree);
}

void DocumentJson::FromJson(std::string_view json, Metadata& record)
{
    const nlohmann::json j = ParseObject(json, "The metadata record");
    Read(j, "playerDocVersion", record.playerDocVersion);
    Read(j, "inventoryDocVersion", record.inventoryDocVersion);
    Read(j, "stateDocVersion", record.stateDocVersion);
    Read(j, "versionDocVersion", record.versionDocVersion);
}

} // namespace Corvane::Zandrel
