#include "gamedata/model/ReplyRecords.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "core/JsonExtension.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

namespace {

template <class T> struct IsEnumMap : std::false_type {
};
template <class K, class V> struct IsEnumMap<std::map<K, V>> : std::bool_constant<std::is_enum_v<K>> {
};

template <class Record, class Member> struct RecordField {
    const char* name;
    Member Record::*member;
};
template <class Record, class Member> constexpr RecordField<Record, Member> Field(const char* name, Member Record::*m)
{
    return {name, m};
}

template <class V> void WriteMember(nlohmann::json& j, const char* name, const V& value)
{
    if constexpr (IsEnumMap<V>::value) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value) object[Engine::EnumToString(key)] = item;
        j[name] = std::move(object);
    } else {
        j[name] = value;
    }
}

template <class V> void ReadMember(const nlohmann::json& j, const char* name, V& into)
{
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (IsEnumMap<V>::value) {
        using K = typename V::key_type;
        using Item = typename V::mapped_type;
        V result;
        for (const auto& [text, item] : it->items()) {
            const std::optional<K> key = Engine::EnumParse<K>(text);
            if (!key) throw std::invalid_argument("Requested value '" + text + "' was not found.");
            Item value{};
            ModelJson::ReadValue(item, name, value);
            result.insert_or_assign(*key, std::move(value));
        }
        into = std::move(result);
    } else {
        ModelJson::ReadValue(*it, name, into);
    }
}

template <class Record, class Fields> void WriteRecord(nlohmann::json& j, const Record& record, const Fields& fields)
{
    j = nlohmann::json::object();
    std::apply([&](const auto&... f) { (WriteMember(j, f.name, record.*(f.member)), ...); }, fields);
}

template <class Record, class Fields> void ReadRecord(const nlohmann::json& j, Record& record, const Fields& fields)
{
    if (!j.is_object()) throw std::invalid_argument("A record must be read from an object");
    std::apply([&](const auto&... f) { (ReadMember(j, f.name, record.*(f.member)), ...); }, fields);
}

} // namespace

// Each record's fields, named as they travel, in declaration order.
#define F(field) Field(#field, &Rec::field)
#define ZANDREL_RECORD_FIELDS(T, ...)                                                                                  \
    static auto FieldsOf(const T*)                                                                                     \
    {                                                                                                                  \
        using Rec = T;                                                                                                 \
        return std::make_tuple(__VA_ARGS__);                                                                           \
    }                                                                                                                  \
    void to_json(nlohmann::json& j, const T& value)                                                                    \
    {                                                                                                                  \
        WriteRecord(j, value, FieldsOf(&value));                                                                       \
    }                                                                                                                  \
    void from_json(const nlohmann::json& j, T& value)                                                                  \
    {                                                                                                                  \
        ReadRecord(j, value, FieldsOf(&value));                                                                        \
    }

ZANDREL_RECORD_FIELDS(LevelCollectItemMessage, F(itemID), F(ItemType), F(count))
ZANDREL_RECORD_FIELDS(LevelEndMessage, F(battleWinType), F(isSuccess), F(starNumber), F(valueDictionary), F(score),
                      F(collectRuble), F(collectDiamond), F(collectExprience), F(levelCollectItems))
ZANDREL_RECORD_FIELDS(LevelEndReplyMessage, F(startLevelType), F(rewards), F(battleWinType))
ZANDREL_RECORD_FIELDS(GameStartPropMessage, F(propIDList))
ZANDREL_RECORD_FIELDS(ViewAdReplyMessage, F(Category), F(EntryList))
ZANDREL_RECORD_FIELDS(RewardReplyMessage, F(GachaboxType), F(Rewards))
ZANDREL_RECORD_FIELDS(GachaboxReplyMessage, F(Type), F(ItemType), F(ItemID), F(Amount))
ZANDREL_RECORD_FIELDS(FreeGachaboxCountdownMessage, F(FreeType), F(HasCountdown), F(Countdown))
ZANDREL_RECORD_FIELDS(PlayerRankInfo, F(instanceId), F(itemIcon), F(itemName), F(level), F(bestScore), F(isRankUp))
ZANDREL_RECORD_FIELDS(RankReplyMessage, F(rankList))
ZANDREL_RECORD_FIELDS(ReturnRewardReplyMessage::ReturnRewardInfo, F(ExcessItemType), F(ExcessItemID),
                      F(ReturnCurrencyType), F(CurrencyAmount))
ZANDREL_RECORD_FIELDS(ReturnRewardReplyMessage, F(ReturnRewards))
ZANDREL_RECORD_FIELDS(LevelMasterHintReplyAIPlayerInfo, F(name), F(headIconName), F(robbedRewards))
ZANDREL_RECORD_FIELDS(LevelMasterHintReplyMessage, F(levelID), F(AIPlayerOperationDic))
ZANDREL_RECORD_FIELDS(ServiceMailMessage, F(content), F(contact))
ZANDREL_RECORD_FIELDS(SystemEventMessage, F(type), F(args))

#undef ZANDREL_RECORD_FIELDS
#undef F

} // namespace Corvane::Zandrel
