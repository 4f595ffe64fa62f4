#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "core/tessom/FileHelper.h"
#include "core/tessom/FileReader.h"
#include "core/tessom/FileWriter.h"
#include "core/tessom/JsonService.h"
#include "core/tessom/RandomService.h"
#include "tests/support/TestSupport.h"

using namespace Tessom::FileSpace;
using Tessom::JsonSpace::JsonService;
using Tessom::RandomSpace::RandomService;
namespace fs = std::filesystem;

namespace TessomTest {

struct Garage {
    std::string owner;
    int32_t slots = 0;
    Corvane::BigNumber coins;
    bool operator==(const Garage& o) const
    {
        return owner == o.owner && slots == o.slots && coins.ExactlyEquals(o.coins);
    }
};
void to_json(nlohmann::json& j, const Garage& g)
{
    j = nlohmann::json{{"owner", g.owner}, {"slots", g.slots}, {"coins", g.coins}};
}
void from_json(const nlohmann::json& j, Garage& g)
{
    j.at("owner").get_to(g.owner);
    j.at("slots").get_to(g.slots);
    if (j.contains("coins")) j.at("coins").get_to(g.coins);
}
struct Unlisted { // never registered: cannot be written as bytes
    int32_t x = 0;
};
void to_json(nlohmann::json& j, const Unlisted& u)
{
    j = nlohmann::json{{"x", u.x}};
}

CORVANE_ALLOWED_TYPE(Garage, "Tessom.Test.Garage");

std::vector<uint8_t> ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TessomFileTest, EachFileTypeThroughCreateCoverAndRead)
{
    TestSupport::TempDir dir;
    const std::string base = (dir.Path() / "saves" / "slot").string();

    // Bytes: an object of a registered type comes back as itself, only as that type.
    FileWriter::CreatFile(Garage{"ada", 3, Corvane::BigNumber(1.0)}, base, FileType::Bytes);
    ASSERT_TRUE(fs::exists(base + ".Bytes"));
    FileWriter::CreatFile(Garage{"ignored", 9, {}}, base, FileType::Bytes); // an existing file stays
    EXPECT_EQ(FileReader::CreatFileObj<Garage>(base, FileType::Bytes)->owner, "ada");
    FileWriter::CoverFile(Garage{"bob", 5, Corvane::BigNumber(2.5)}, base, FileType::Bytes);
    EXPECT_EQ(*FileReader::CreatFileObj<Garage>(base, FileType::Bytes), (Garage{"bob", 5, Corvane::BigNumber(2.5)}));
    EXPECT_EQ(FileReader::CreatFileObj<std::string>(base, FileType::Bytes), nullptr);

    // Txt: the text form, read back as text.
    FileWriter::CreatOrCoverFile(std::string("first"), base, FileType::Txt);
    FileWriter::CreatOrCoverFile(std::string("second"), base, FileType::Txt);
    EXPECT_EQ(*FileReader::CreatFileObj<std::string>(base, FileType::Txt), "second");
    EXPECT_EQ(FileReader::CreatFileObj<Garage>(base, FileType::Txt), nullptr);

    // Json: indented JSON text, read back as its text.
    FileWriter::CreatFile(Garage{"cy", 1, {}}, base, FileType::Json);
    FileWriter::CoverFile(Garage{"dee", 2, {}}, base, FileType::Json);
    const auto json = FileReader::CreatFileObj<std::string>(base, FileType::Json);
    ASSERT_NE(json, nullptr);
    EXPECT_NE(json->find('\n'), std::string::npos);
    EXPECT_EQ(JsonService::FromJson<Garage>(*json).owner, "dee");

    // Cover does nothing without the file; reading a missing file or folder gives null.
    const std::string other = (dir.Path() / "other" / "x").string();
    FileWriter::CoverFile(std::string("nothing"), other, FileType::Txt);
    EXPECT_FALSE(fs::exists(dir.Path() / "other"));
    EXPECT_EQ(FileReader::CreatFileObj<std::string>(other, FileType::Txt), nullptr);
    EXPECT_FALSE(FileReader::ReadFile(other + ".Txt", FileType::Txt).has_value());
    EXPECT_THROW(FileHelper::Serialize(Unlisted{}), std::invalid_argument);
}

TEST(TessomFileTest, TamperedOrForeignBytesReadNull)
{
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "g.Bytes").string();
    FileWriter::CreatFile(Garage{"ada", 3, {}}, path, FileType::Bytes);
    const std::vector<uint8_t> good = ReadBytes(path);
    ASSERT_NE(FileHelper::Deserialize(good).As<Garage>(), nullptr);

    auto writeAndRead = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return FileReader::CreatFileObj<Garage>(path, FileType::Bytes);
    };
    for (size_t i = 0; i < good.size(); i += 3) { // any changed byte is caught
        std::vector<uint8_t> bad = good;
        bad[i] ^= 0x20;
        EXPECT_EQ(writeAndRead(bad), nullptr) << "byte " << i;
    }
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    EXPECT_EQ(writeAndRead(truncated), nullptr);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_EQ(writeAndRead(longer), nullptr);
    EXPECT_EQ(writeAndRead({}), nullptr);

    // A well-formed file naming a type that is not registered stays null.
    const std::vector<uint8_t> text = FileHelper::SerializeText("plain");
    EXPECT_EQ(*FileHelper::Deserialize(text).As<std::string>(), "plain");
    EXPECT_EQ(FileHelper::Deserialize(text).As<Garage>(), nullptr);
    const std::vector<uint8_t> raw = FileHelper::Serialize(std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(*FileHelper::Deserialize(raw).As<std::vector<uint8_t>>(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(TessomFileTest, PathParts)
{
    EXPECT_EQ(FileHelper::GetDirectoryName("a/b/c.json"), "a/b");
    EXPECT_EQ(FileHelper::GetFileName("a/b/c.json"), "c.json");
    EXPECT_EQ(FileHelper::GetFileNameWithoutExtension("a/b/c.tar.gz"), "c.tar");
    EXPECT_EQ(FileHelper::GetFileExtension("a/b/c.tar.gz"), "gz");
    EXPECT_EQ(FileHelper::GetFileExtension("a/b/README"), "README");
    EXPECT_EQ(CompletePath("a/b", FileType::Json), "a/b.Json");
    EXPECT_EQ(CompletePath("a/b.txt", FileType::Json), "a/b.txt");
}

TEST(TessomJsonTest, CloneKeepsEveryDigitOfAmounts)
{
    const Garage g{"ada", 2, Corvane::BigNumber(1234567890123.0)};
    EXPECT_NE(JsonService::ToJson(g).find("\"1.2"), std::string::npos); // plain JSON writes a suffix text
    const Garage copy = JsonService::Clone(g);
    EXPECT_TRUE(copy.coins.ExactlyEquals(g.coins));
    Garage target{"old", 1, {}};
    JsonService::PopulateFromJson(target, R"({"slots": 7})");
    EXPECT_EQ(target.owner, "old");
    EXPECT_EQ(target.slots, 7);
}

TEST(TessomRandomTest, NextLongSpansAnyPairWithoutOverflow)
{
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t a, b;
        double unit;
        int64_t expected;
    };
    const Case cases[] = {
        {10, 20, 0.0, 10},
        {20, 10, 0.5, 15},
        {-5, 5, 0.99, 4},
        {7, 7, 0.5, 7},
        {Min, Max, 0.0, Min},
        {Min, Max, 0.5, 0},
        {Max, Min, 1.0 - 0x1.0p-53, Max - 2047},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomService::Scale(c.a, c.b, c.unit), c.expected) << c.a << " " << c.b << " " << c.unit;
    for (int i = 0; i < 200; ++i) {
        const int64_t v = RandomService::NextLong(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
    }
    const std::set<int64_t> taken{1, 2, 3};
    EXPECT_EQ(taken.count(RandomService::GetRandomInstanceID(&taken)), 0u);
    EXPECT_GE(RandomService::GetRandomInstanceID(static_cast<const std::set<int64_t>*>(nullptr)), 0);
}

} // namespace TessomTest
