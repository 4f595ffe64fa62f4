// The save text of the three documents as the store writes it, against the text of the same
// documents built through a JSON tree (the way saves were first written, which existing saves hold):
// the same bytes, on the real documents of a seeded fresh save after its start of play and with the
// awkward values a save may hold.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/util/JsonExtension.h"
#include "engine/Log.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/DocumentMessageCodec.h"
#include "gamedata/model/FakePlayerItem.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/State.h"
#include "gamedata/model/Version.h"
#include "tests/server/RuleTestSupport.h"

using namespace Corvane::Zandrel;

namespace {

// ---- the reference: the documents as a tree of their to_json hooks, then dumped

using Ordered = nlohmann::ordered_json;

// The value first becomes a plain nlohmann::json, which sorts object keys by text, and is then
// wrapped. So keys inside a member are in text order, while keys assigned straight to an ordered
// tree keep the order of assignment.
template <class T> Ordered Member(const T& value)
{
    return Ordered(nlohmann::json(value));
}

// A text that is not UTF-8 makes the whole document go again through the replacing handler.
std::string Dump(const Ordered& tree)
{
    try {
        return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// The reference has to use the same enum form as the store: names, not numbers. A difference here
// would show up as a mismatch in every enum of every document.
Corvane::JsonSettings SaveSettings()
{
    Corvane::JsonSettings settings;
    settings.enumsAsNames = true;
    return settings;
}

// Ids become decimal text keys in a sorted object, so rivals are ordered by text and not by
// number. A null rival keeps its key with a JSON null instead of being dropped.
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

// The comma fold runs from left to right, so the sections are added in the order of the Sections()
// tuple. As the tree is ordered, that tuple order is also the byte order of the text.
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

// The fields form a tuple of different types, so the index sequence unrolls them at compile time.
// Each field picks its codec by its declared type, and the comma fold adds the keys in tuple
// order.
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

// Each nested message is dereferenced without a null check, so a document compared here must have
// all of its nested records set.
template <size_t... I> void WritePlayerNested(Ordered& tree, const PlayerMessage& message, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::NestedMessages();
    ((tree[std::string(std::get<I>(fields).name)] = Member(*(message.*(std::get<I>(fields).member)))), ...);
}

// The order of these assignments is the order of the keys in the text. Moving one changes the
// reference bytes even though the values stay the same.
std::string TreeText(const Player& document)
{
    // The scope is opened before the first member is converted and lives until the dump is done,
    // so the whole tree is built under the same settings.
    Corvane::JsonSettingsScope scope(SaveSettings());
    Ordered tree = Ordered::object();
    tree["LastLogin"] = Member(document.LastLogin());
    tree["LastLogout"] = Member(document.LastLogout());
    tree["RunGameTime"] = document.RunGameTime();
    tree["lastRank"] = document.lastRank;
    WritePlayerScalars(tree, document.Message(),
                       std::make_index_sequence<std::tuple_size_v<decltype(PlayerMessage::ZandrelFields())>>());
    WritePlayerNested(tree, document.Message(),
                      std::make_index_sequence<std::tuple_size_v<decltype(PlayerMessage::NestedMessages())>>());
    return Dump(tree);
}

std::string TreeText(const Inventory& document)
{
    Corvane::JsonSettingsScope scope(SaveSettings());
    Ordered tree = Ordered::object();
    WriteSections(tree, document.Message());
    return Dump(tree);
}

// Dates, counters and rivals come first, then the optional grants, then the dictionary sections,
// and the two tutorial and flag values last. Any other order gives other bytes.
std::string TreeText(const State& document)
{
    Corvane::JsonSettingsScope scope(SaveSettings());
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
    // The key is written only when there is something to grant, so a save with no pending grants
    // has no such key at all, not an empty list.
    if (!document.PendingGrants().empty()) tree["PendingGrants"] = Member(document.PendingGrants());
    WriteSections(tree, document.Message());
    tree["TriggerTutorialState"] = document.TriggerTutorialState();
    tree["GameStorageFlagState"] = document.GameStorageFlagState();
    return Dump(tree);
}

class SaveTextTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        // A fixed seed gives the same fresh save on each run, so a mismatch can be repeated.
        Start(7).BeginGame();
    }
    // Both sides read the same live document, so a test only has to change the documents and call
    // this. Whole texts are compared, so key order, number form and escapes count too.
    void ExpectSameText()
    {
        EXPECT_EQ(DocumentJson::ToJson(PlayerDoc()), TreeText(PlayerDoc()));
        EXPECT_EQ(DocumentJson::ToJson(InventoryDoc()), TreeText(InventoryDoc()));
        EXPECT_EQ(DocumentJson::ToJson(StateDoc()), TreeText(StateDoc()));
    }
};

} // namespace

TEST_F(SaveTextTest, FreshSaveAfterStartOfPlay)
{
    ExpectSameText();
    // Every part of the documents is there to compare.
    EXPECT_FALSE(StateDoc().FakePlayerItems().empty());
    EXPECT_FALSE(StateDoc().LevelStates().empty());
    EXPECT_FALSE(InventoryDoc().WeaponItems().empty());
}

TEST_F(SaveTextTest, AwkwardValues)
{
    using Engine::DateTime;
    using Engine::DateTimeKind;
    PlayerDoc().SetLastLogin(DateTime(2031, 12, 31, 23, 59, 58, DateTimeKind::Local));
    PlayerDoc().SetLastLogout(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Unspecified));
    // The lowest int32 has no positive counterpart in 32 bits, so a number writer that simply
    // negates the value would go wrong here.
    PlayerDoc().SetRunGameTime(std::numeric_limits<int32_t>::min());
    // The NUL is added as a string of its own, because inside the literal it would end the text
    // early.
    PlayerDoc().Message().SetUsername(std::string("quote \" back \\ tab \t nul ") + std::string(1, '\0') +
                                      " ctl \x1f Zoë 版本 \xF0\x9F\x9A\x97");
    PlayerDoc().Message().SetUserIcon(std::nullopt);
    PlayerDoc().Message().DailyDispatchOne()->itemType = static_cast<ItemType>(999); // no member: a number
    PlayerDoc().Message().DailyDispatchTwo()->itemID = "\n";

    auto& weapons = InventoryDoc().WeaponItems();
    auto odd = std::make_shared<WeaponItem>();
    odd->SetItemID(std::nullopt);
    odd->SetLevel(std::numeric_limits<int32_t>::min());
    // Keys need the same escaping as values. The entries below add a non-ASCII key, an empty key
    // and a key whose entry is null.
    weapons.emplace("\"quoted key\"", odd);
    weapons.emplace("Zoë", std::make_shared<WeaponItem>());
    weapons.emplace("", std::make_shared<WeaponItem>());
    weapons.emplace("no message", nullptr);
    // Integer keys are ordered by their text: "-5", "0", "10", "100", "9".
    for (const int64_t id :
         {int64_t{9}, int64_t{100}, int64_t{-5}, int64_t{0}, int64_t{10}, std::numeric_limits<int64_t>::max()}) {
        auto item = std::make_shared<ValuableItem>();
        item->SetInstanceID(id);
        // C++ division truncates toward zero, so -5 gives state -2, while 9 gives 0 and 100 gives
        // 1.
        item->SetState(static_cast<ValuableItemState>(id % 3));
        InventoryDoc().ValuableItems().emplace(id, item);
    }
    auto fragment = std::make_shared<FragmentItem>();
    fragment->SetAmount(std::numeric_limits<int64_t>::min());
    InventoryDoc().FragmentItems().emplace("min", fragment);

    auto rival = std::make_shared<FakePlayerItem>();
    rival->InstanceId = -1;
    rival->ItemIcon = "icon\twith tab";
    rival->ItemName = std::nullopt;
    StateDoc().FakePlayerItems().emplace(-1, rival);
    StateDoc().FakePlayerItems().emplace(123456789012345, nullptr);
    StateDoc().LevelStates().emplace(100000, nullptr);
    // This is a leap day in UTC with extra ticks. With the Local and Unspecified dates above, all
    // three kinds pass through the writer.
    StateDoc().SetNewFakePlayerDate(DateTime(2024, 2, 29, 12, 0, 0, DateTimeKind::Utc).AddTicks(1234567));
    // Written through a signed 32-bit number, this value would turn into -1 instead of 4294967295.
    StateDoc().SetGameStorageFlagState(std::numeric_limits<uint32_t>::max());
    // The list is no longer empty, so the optional PendingGrants key is compared in this test as
    // well.
    StateDoc().PendingGrants().emplace_back(ItemType::Currency, "Gold \"x\"", -7);
    StateDoc().PendingGrants().emplace_back(static_cast<ItemType>(999), "", std::numeric_limits<int32_t>::max());

    ExpectSameText();
}

// Broken text in a scalar, a nested record, a dictionary key and a dictionary entry: the same bytes
// as the tree, with one warning for the document, and text that reads back.
TEST_F(SaveTextTest, TextThatIsNotUtf8IsReplacedAsTheTreeReplacesIt)
{
    // A two-byte lead with nothing after it. The texts below add a three-byte sequence cut short,
    // a byte UTF-8 never uses, an encoded surrogate and a four-byte sequence cut short.
    PlayerDoc().Message().SetUsername(std::string("bad \xC3"));
    PlayerDoc().Message().DailyDispatchTwo()->itemID = "\xE2\x82 tail";
    InventoryDoc().WeaponItems().emplace("key \xFF", std::make_shared<WeaponItem>());
    auto rival = std::make_shared<FakePlayerItem>();
    rival->ItemName = std::string("\xED\xA0\x80 name");
    StateDoc().FakePlayerItems().emplace(-3, rival);
    StateDoc().PendingGrants().emplace_back(ItemType::Currency, "\xF0\x9F\x9A", 1);
    {
        // The capture covers just this one comparison, in which the store writes each of the three
        // documents once. The ToJson call further down would otherwise add to the count.
        Engine::LogCapture log;
        ExpectSameText(); // one warning for each document written
        EXPECT_EQ(log.Count("A document text is not UTF-8: it is saved with replacement characters"), 3u);
    }
    Player reread;
    DocumentJson::FromJson(DocumentJson::ToJson(PlayerDoc()), reread);
    // The broken byte comes back as the three bytes of U+FFFD. Writing does not repair the
    // document in memory, so the name read back differs from the one that was set.
    EXPECT_EQ(reread.Message().Username(), std::optional<std::string>("bad \xEF\xBF\xBD"));

    Version version;
    version.saveVersion = std::string("1.0.\xC0");
    // The version document has no tree reference here, so its expected bytes are spelled out.
    EXPECT_EQ(DocumentJson::ToJson(version), "{\"saveVersion\":\"1.0.\xEF\xBF\xBD\"}");
}
