/*
 * Checks JSON saving and loading, the creation of output folders and recursive file listing, using
 * real files in a temporary folder for each test. Record and its two conversion functions supply a
 * value with a number, a text and an enum to send through the JSON path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/util/FileUtility.h"
#include "tests/support/TestSupport.h"

using Corvane::FileUtility;
namespace fs = std::filesystem;

namespace {

enum class Kind { Car = 0, Wingman = 1 };
// Maps the enum to text in both directions. A text that isn't listed reads as the first pair, Car.
NLOHMANN_JSON_SERIALIZE_ENUM(Kind, {{Kind::Car, "Car"}, {Kind::Wingman, "Wingman"}})

struct Record {
    int id = 0;
    std::string name;
    Kind kind = Kind::Car;
    bool operator==(const Record&) const = default;
};
void to_json(nlohmann::json& j, const Record& r)
{
    j = nlohmann::json{{"id", r.id}, {"name", r.name}, {"kind", r.kind}};
}
// Each key has a fallback, so a missing one leaves a default value instead of throwing.
void from_json(const nlohmann::json& j, Record& r)
{
    r.id = j.value("id", 0);
    r.name = j.value("name", std::string());
    r.kind = j.value("kind", Kind::Car);
}

TEST(FileUtilityTest, JsonFilesRoundTripInNewFolders)
{
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "a" / "b" / "record.json").string();
    // The name holds bytes outside ASCII, so the comparison after loading also covers the text
    // encoding.
    const Record r{7, "Rover \xe2\x98\x85", Kind::Wingman};
    FileUtility::SaveToJson(r, path);
    const std::string text = FileUtility::ReadAllText(path);
    EXPECT_NE(text.find("\n"), std::string::npos);          // indented
    EXPECT_NE(text.find("\"Wingman\""), std::string::npos); // enums by name
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF);   // no byte-order mark
    EXPECT_EQ(FileUtility::LoadFromJson<Record>(path), r);

    FileUtility::SaveToJson(Record{1, "x", Kind::Car}, path); // replaces
    EXPECT_EQ(FileUtility::LoadFromJson<Record>(path).id, 1);
    EXPECT_THROW(FileUtility::LoadFromJson<Record>((dir.Path() / "missing.json").string()), std::runtime_error);
    FileUtility::PrepareOutputPath("plain-file-name.json"); // no folder part: nothing to do
}

TEST(FileUtilityTest, ListsFilesDepthFirstWithoutDuplicates)
{
    TestSupport::TempDir dir;
    auto touch = [](const fs::path& p) {
        // An output stream doesn't create folders, so the parents have to exist first.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    };
    touch(dir.Path() / "b.txt");
    touch(dir.Path() / "a.txt");
    touch(dir.Path() / "sub" / "c.txt");
    touch(dir.Path() / "sub" / "deep" / "d.txt");
    touch(dir.Path() / "zed" / "e.txt");

    // The list starts with b.txt already in it. The scan must keep that entry in front and not add
    // it again, which is why b.txt precedes a.txt in the expected result.
    std::vector<std::string> files{(dir.Path() / "b.txt").string()};
    FileUtility::GetFileListFromDirectory(dir.Str(), files);
    // The generic form uses "/" on every platform, so the expected names need no variants.
    auto rel = [&](const std::string& s) { return fs::relative(s, dir.Path()).generic_string(); };
    std::vector<std::string> names;
    for (auto& f : files) names.push_back(rel(f));
    EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "a.txt", "sub/c.txt", "sub/deep/d.txt", "zed/e.txt"}));
    EXPECT_THROW(FileUtility::GetFileListFromDirectory((dir.Path() / "none").string(), files), std::runtime_error);
}

} // namespace
