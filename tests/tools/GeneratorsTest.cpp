// The editor-time generators against expected texts, the curve gizmo's lines and the test components.
#include "databinding/BindableObject.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/imgui/GUI.h"
#include "engine/reflection/Type.h"
#include "tests/support/TestSupport.h"
#include "tools/editor/BezierCurveGizmo.h"
#include "tools/editor/ModelWrapperEditorHelper.h"
#include "tools/test/BigNumberTest.h"
#include "tools/test/NodeMetadata.h"
#include "tools/test/TestAgravic.h"
#include "ui/audio/GameAudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A model of two properties, the shape of the smallest wrapped model.
class TwoPropertyModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(TwoPropertyModel)
    const std::string& Title() const { return title; }
    int32_t Count() const { return count; }

private:
    std::string title;
    int32_t count = 0;
};

// Reads an expected text whole, in binary mode, so line endings reach the comparison byte for
// byte. A file that can't be opened gives an empty string instead of an error, and the test then
// fails as a mismatch against "".
std::string Expected(const std::string& name)
{
    std::ifstream in(std::filesystem::path(ZANDREL_SOURCE_DIR) / "tests/tools/expected" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The resets run on both sides of a test: TearDown is called even after a failed ASSERT, and SetUp
// covers whatever ran before the fixture's first test.
class GeneratorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::GUI::Reset();
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        Engine::GUI::Reset();
    }
};

} // namespace

// The generator calls take just the Type, so the names and getters registered here are what the
// two expected files must agree with. Renaming or adding a property means updating both files.
ZANDREL_REFLECT(TwoPropertyModel, Corvane::DataBinding::BindableObject)
{
    prop("Title", &TwoPropertyModel::Title);
    prop("Count", &TwoPropertyModel::Count);
}

// Both texts are compared whole, so a changed space or newline in the generators' output fails
// here.
TEST_F(GeneratorsTest, WrapperAndCopyOfATwoPropertyModelMatchTheExpectedTexts)
{
    const auto& type = Engine::Type::Of<TwoPropertyModel>();
    EXPECT_EQ(ModelWrapperEditorHelper::GenerateWrapper(type), Expected("TwoPropertyModelWrapper.txt"));
    EXPECT_EQ(ModelWrapperEditorHelper::GenerateCopy(type), Expected("TwoPropertyModelCopy.txt"));
}

TEST_F(GeneratorsTest, KeywordTypeNamesAndTheRewardModelWrapper)
{
    // Holds the Type by reference, so building the table copies no type descriptions.
    struct Case {
        const Engine::Type& type;
        const char* keyword;
    };
    // The one-byte rows run against the pattern of the others: the unsigned type has the plain
    // name (byte) and the signed one the prefix (sbyte), while short, int and long are signed and
    // take a u when unsigned.
    for (const Case& c : {Case{Engine::Type::Of<bool>(), "bool"}, Case{Engine::Type::Of<int8_t>(), "sbyte"},
                          Case{Engine::Type::Of<uint8_t>(), "byte"}, Case{Engine::Type::Of<int16_t>(), "short"},
                          Case{Engine::Type::Of<uint16_t>(), "ushort"}, Case{Engine::Type::Of<int32_t>(), "int"},
                          Case{Engine::Type::Of<uint32_t>(), "uint"}, Case{Engine::Type::Of<int64_t>(), "long"},
                          Case{Engine::Type::Of<uint64_t>(), "ulong"}, Case{Engine::Type::Of<float>(), "float"},
                          Case{Engine::Type::Of<double>(), "double"}, Case{Engine::Type::Of<std::string>(), "string"}})
        EXPECT_EQ(ModelWrapperEditorHelper::TypeName(c.type), c.keyword) << c.type.FullName();

    // These checks look for single lines inside a longer text. The four leading spaces and the
    // closing newline in the patterns also pin the indentation and that nothing follows the
    // semicolon.
    const std::string wrapper = ModelWrapperEditorHelper::GenerateRewardItemModelWrapper();
    EXPECT_NE(wrapper.find("public class RewardItemModelWrapper : BindableObject"), std::string::npos);
    EXPECT_NE(wrapper.find("    public string Name => sourceModel.Name;\n"), std::string::npos);
    EXPECT_NE(wrapper.find("    public int Count => sourceModel.Count;\n"), std::string::npos);
    EXPECT_NE(wrapper.find("    public bool FlyDone => sourceModel.FlyDone;\n"), std::string::npos);
    // The copy assigns a field from a property, so the two sides differ in the case of the first
    // letter.
    EXPECT_NE(ModelWrapperEditorHelper::GenerateRewardItemModelCopy().find("    iconName = source.IconName;\n"),
              std::string::npos);
}

TEST_F(GeneratorsTest, AudioNamesOfThreeFoldersMatchTheExpectedText)
{
    const TestSupport::TempDir dir("audio-names");
    const auto& root = dir.Path();
    // Creates the parent folder first, since an ofstream doesn't make directories. The temporary
    // stream closes at the end of its statement, so the file is complete before the next call.
    auto touch = [&](const std::string& rel) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << "x";
    };
    touch("Common/Tips.wav");
    touch("Common/Buttom.mp3");
    // A file that isn't audio, so the treatment of other extensions is part of the comparison.
    touch("Common/readme.txt");
    touch("InGameAudio/Explode.wav");
    touch("InGameAudio/Engien.mp3");
    touch("MainMenuAudio/bgm1.mp3");
    // Starts non-empty to show that this overload appends to the buffer and keeps what was there.
    std::string buffer = "// generated\n";
    GameAudioManager::OutputAudioEnum(buffer, (root / "Common").string(), (root / "InGameAudio").string(),
                                      (root / "MainMenuAudio").string());
    EXPECT_EQ(buffer, "// generated\n" + Expected("AudioName.txt"));
    // The overload without a buffer returns the same text, without the prefix.
    EXPECT_EQ(GameAudioManager::OutputAudioEnum((root / "Common").string(), (root / "InGameAudio").string(),
                                                (root / "MainMenuAudio").string()),
              Expected("AudioName.txt"));
}

TEST_F(GeneratorsTest, BezierGizmoRecordsHundredCyanSegmentsAndTwoHandleLines)
{
    auto a = Engine::GameObject::Create("a");
    auto b = Engine::GameObject::Create("b");
    b->transform().SetPosition(Engine::Vector3(10, 0, 0));
    auto gizmo = Engine::GameObject::Create("curve")->AddComponent<BezierCurveGizmo>();
    // Records no lines, so the count checked further down belongs to the second draw alone.
    gizmo->OnDrawGizmos();
    EXPECT_TRUE(Engine::Gizmos::Lines().empty()) << "nothing without source and target";
    gizmo->source = &a->transform();
    gizmo->target = &b->transform();
    gizmo->handleIn = Engine::Vector3(0, 5, 0);
    gizmo->handleOut = Engine::Vector3(0, 5, 0);
    gizmo->handleInScale = 7; // not used by the drawing
    gizmo->OnDrawGizmos();
    const auto& lines = Engine::Gizmos::Lines();
    // 100 curve segments plus 2 handle lines. It is an ASSERT because the indexes up to 101 below
    // would otherwise run past the end.
    ASSERT_EQ(lines.size(), 102u);
    for (const auto& l : lines) EXPECT_EQ(l.color, Engine::Color::cyan());
    EXPECT_EQ(lines.front().from, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(lines[99].to, Engine::Vector3(10, 0, 0));
    // Segment 49 ends at t = 50/100. With control points (0,0), (0,5), (10,5), (10,0) and weights
    // 1/8, 3/8, 3/8, 1/8, x = 3.75 + 1.25 = 5 and y = 1.875 + 1.875 = 3.75.
    EXPECT_EQ(lines[49].to, Engine::Vector3(5, 3.75f, 0)); // the curve's middle
    EXPECT_EQ(lines[100].to, Engine::Vector3(0, 5, 0));
    // The handles are offsets from their own end points: (10,0,0) + (0,5,0) gives (10,5,0).
    EXPECT_EQ(lines[101].to, Engine::Vector3(10, 5, 0));
}

TEST_F(GeneratorsTest, TestComponentsTexts)
{
    // The JSON form is a quoted string, not a bare number; reading it back drops the quotes.
    EXPECT_EQ(BigNumberTest::JsonLine(), "\"358\"");
    EXPECT_EQ(BigNumberTest::ReadBackLine(), "358");

    ::Test::NodeMetadata node;
    node.type = ::Test::MetadataType::BossLevel;
    node.bossLevelData = {4, 3};
    EXPECT_EQ(node.GetJson(), R"({"type":"BossLevel","data":{"index":4,"starNumber":3}})");
    // bossLevelData is still filled in at this point, yet the expected text has just the fx
    // fields: the type picks which block is written under "data".
    node.type = ::Test::MetadataType::Fx;
    node.fxData = {"Boom", 1.5f};
    EXPECT_EQ(node.GetJson(), R"({"type":"Fx","data":{"fxName":"Boom","duration":1.5}})");
}

TEST_F(GeneratorsTest, AgravicFlightRisesByTheCurvesAndResets)
{
    auto agravic = Engine::GameObject::Create("a")->AddComponent<TestAgravic>();
    // A constant curve of 1 leaves the rise at the full up speed, which makes the height below a
    // plain product.
    agravic->upCurve = Engine::AnimationCurve::Constant(0, 1, 1);
    agravic->rotateCurve = Engine::AnimationCurve::Constant(0, 1, 0);
    agravic->AgravicFly();
    ASSERT_TRUE(agravic->Flying());
    // The speed is checked as a range and read back from the component later, so the test depends
    // on no particular value.
    EXPECT_GE(agravic->UpSpeed(), 5);
    EXPECT_LE(agravic->UpSpeed(), 10);
    // The sign is free on each axis; the magnitude must lie between 20 and 30.
    for (float s : {agravic->RotateSpeed().x, agravic->RotateSpeed().y, agravic->RotateSpeed().z}) {
        EXPECT_GE(std::abs(s), 20);
        EXPECT_LE(std::abs(s), 30);
    }
    for (int i = 0; i < 5; ++i) Engine::Step(0.1f);
    // Five steps of 0.1 s make 0.5 s, so an up speed of 8 gives a height of 4. The tolerance
    // absorbs the rounding of the summed float steps.
    EXPECT_NEAR(agravic->transform().position().y, agravic->UpSpeed() * 0.5f, 1e-3);
    agravic->ResetPosition();
    EXPECT_FALSE(agravic->Flying());
    // Compared exactly, unlike the height above: the reset has to restore the starting zero, not
    // come close to it.
    EXPECT_EQ(agravic->transform().position().y, 0);
}
