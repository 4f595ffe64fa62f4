/*
 * Checks the layer names, the masks built from them and the table of layer pairs that ignore each
 * other. The first tests use the fixture's own layers, with Player as 9 and Enemy as 10. Others
 * load settings from JSON text, where the place of a name in the list becomes its layer number.
 * Malformed text must be refused as a whole, leaving the former layers in force.
 */
#include "PhysicsTestSupport.h"

#include "engine/Log.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

TEST_F(PhysicsFixture, LayerNamesAndMasks)
{
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
    // Unknown and empty names give -1. LayerToName answers an empty string both for an unnamed
    // layer and for 32, just past the last valid number, 31.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "Enemy");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::GetMask("Player", "Enemy"), (1 << 9) | (1 << 10));
    // An unknown name adds no bit; its -1 must not be used as a shift count.
    EXPECT_EQ(LayerMask::GetMask("Player", "Nope"), 1 << 9);
    std::vector<std::string> names{"Ground", "Pickup"};
    EXPECT_EQ(LayerMask::GetMask(names), (1 << 8) | (1 << 11));
    LayerMask mask = LayerMask::GetMask("Ground");
    EXPECT_EQ(static_cast<int32_t>(mask), 1 << 8);
}

TEST_F(PhysicsFixture, IgnoreLayerCollisionIsSymmetricAndChecked)
{
    Physics::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    // Set as (9, 10) and lifted as (10, 9): both orders stand for the same pair.
    Physics::IgnoreLayerCollision(10, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
    LogCapture logs;
    Physics::IgnoreLayerCollision(9, 40);
    // Layer 40 is out of range, so the call logs one error and stores nothing; reading the pair
    // back gives false.
    EXPECT_EQ(logs.CountOf(LogType::Error), 1u);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 40));
}

TEST_F(PhysicsFixture, SettingsMatrixComesFromTheText)
{
    // Default, A and B become 0, 1 and 2, so the pair A, B is read back as (2, 1). The new list
    // replaces the old one, which is why Player is unknown afterwards.
    ASSERT_TRUE(Physics::ApplySettings(R"({"layers": ["Default", "A", "B"], "ignoreLayerCollisions": [["A", "B"]]})"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 1));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 1));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
}

// error is the message without its "Physics settings: " prefix, which the test adds.
struct BadSettings {
    const char* name;
    const char* text;
    const char* error;
};

class MalformedSettings : public PhysicsFixture, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(MalformedSettings, AreRefusedAndChangeNothing)
{
    LogCapture logs;
    EXPECT_FALSE(Physics::ApplySettings(GetParam().text));
    EXPECT_TRUE(logs.Contains(std::string("Physics settings: ") + GetParam().error)) << logs.Messages().size();
    // Nothing may be stored until the whole text has been checked. In UnknownLayer the layer list
    // is valid and only the pair is wrong, yet Player must still be 9.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
}

// Unnamed layers count towards the limit too: TooManyLayers is made of empty names up to its last
// entry.
INSTANTIATE_TEST_SUITE_P(
    Physics, MalformedSettings,
    ::testing::Values(BadSettings{"NotJson", "{", "not a JSON object"},
                      BadSettings{"NotAnObject", "[1]", "not a JSON object"},
                      BadSettings{"LayersNotAList", R"({"layers": "Player"})", "\"layers\" must be a list"},
                      BadSettings{"LayerNotAName", R"({"layers": ["Default", 3]})", "\"layers\" must be a list"},
                      BadSettings{"TooManyLayers",
                                  R"({"layers": [)"
                                  R"("","","","","","","","","","","","","","","","","",)"
                                  R"("","","","","","","","","","","","","","","","","x"]})",
                                  "\"layers\" must be a list of at most 32 names"},
                      BadSettings{"PairNotAPair", R"({"layers": ["Default", "A"], "ignoreLayerCollisions": [["A"]]})",
                                  "\"ignoreLayerCollisions\" must be a list of layer name pairs"},
                      BadSettings{"UnknownLayer",
                                  R"({"layers": ["Default", "A"], "ignoreLayerCollisions": [["A", "Q"]]})",
                                  "unknown layer \"Q\" in \"ignoreLayerCollisions\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ShippedSettingsNameTheGamesLayers)
{
    ASSERT_TRUE(Physics::LoadSettings(ZANDREL_CONTENT_DIR));
    // Only the presence of each name is required, not its number, so the layers may be reordered
    // in the settings.
    for (const char* name : {"PhysicsLayer", "Player", "Enemy", "SlopeGPE", "Slope", "PhysicsWall", "GPE"})
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    LogCapture logs;
    // A missing directory is reported by the return value and a log message.
    EXPECT_FALSE(Physics::LoadSettings("/nonexistent"));
    EXPECT_TRUE(logs.Contains("Physics settings not found"));
}

} // namespace
