// The asset-bundle stand-in loads a folder's manifest only when every bundle matches its digest and,
// with a public key, the manifest's signature verifies.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/AssetBundleManager.h"
#include "engine/EngineLoop.h"
#include "engine/Routine.h"
#include "tests/support/BundleFolder.h"
#include "tests/support/TestSupport.h"

namespace {

using Engine::AssetBundleManager;

// Steps the engine until the load routine ends. The loop also ends after ten seconds, so a stuck
// load fails the assertion instead of hanging the run. The assertion returns only from this
// helper, and the caller still goes on to its own checks.
void RunInitialize(const std::string& key, std::optional<int32_t> version = std::nullopt)
{
    auto routine = Engine::Routines::Start(AssetBundleManager::Initialize(key, version));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (routine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        Engine::Step(0.02f);
        // Lets other threads run between frames, in case the load waits for one.
        std::this_thread::yield();
    }
    ASSERT_FALSE(routine.IsRunning());
}

// Chooses the key given to the load: Own matches the pair that signs the folder, Other is a
// well-formed key from a second pair, and Malformed is not a key at all.
enum class KeyUse { None, Own, Other, Malformed };

// Rows are filled by position, so the order of the fields matters. The defaulted ones come last,
// and a row can leave them out.
struct Row {
    const char* name;
    bool sign;
    KeyUse key;
    std::string tampered;
    std::string manifestOverride; // written over the manifest when set
    bool loaded;
    std::string error;
    // What the manifest is signed for (version 0: none named) and what the load expects.
    int32_t signedVersion = 7;
    bool otherBase = false;
    // With nullopt the load expects no particular version, and a manifest signed for 6 is
    // accepted.
    std::optional<int32_t> expectedVersion = 7;
    // Number of names listed in the manifest on top of the two real bundles, with no files behind
    // them.
    size_t extraListed = 0;
};

class AssetBundleLoad : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { Engine::EngineLoop::Reset(); }
    // The manager is static, so bundles loaded for one row would otherwise still be there for the
    // next.
    void TearDown() override { AssetBundleManager::Reset(); }
};

TEST_P(AssetBundleLoad, ChecksDigestsAndSignature)
{
    const Row& row = GetParam();
    TestSupport::TempDir dir("bundles");
    TestSupport::BundleKeyPair own, other;
    const std::string base = "file://" + dir.Str() + "/";
    TestSupport::BundleFolderOptions options{row.sign, row.tampered};
    // Version 0 leaves the option unset, and the manifest then names no version.
    if (row.signedVersion) options.version = row.signedVersion;
    options.baseUrl = row.otherBase ? "file:///elsewhere/" : base;
    options.extraListed = row.extraListed;
    TestSupport::WriteBundleFolder(dir.Path(), {{"ui", "ui bytes"}, {"levels/one", "level bytes"}}, own, options);
    // Written after the folder was signed, so the signature still belongs to the earlier text.
    // ManifestChangedAfterSigning depends on this order.
    if (!row.manifestOverride.empty()) std::ofstream(dir.Path() / "AssetBundles.json") << row.manifestOverride;

    AssetBundleManager::SetSourceAssetBundleURL("file://" + dir.Str());
    // The source address was given without a final slash; the manager adds it.
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "file://" + dir.Str() + "/");
    std::string key;
    if (row.key == KeyUse::Own) key = own.PublicKeyHex();
    if (row.key == KeyUse::Other) key = other.PublicKeyHex();
    if (row.key == KeyUse::Malformed) key = "abc";
    RunInitialize(key, row.expectedVersion);

    EXPECT_EQ(AssetBundleManager::ManifestLoaded(), row.loaded);
    // Only the beginning is compared, over the length of row.error, because a message can go on
    // with details such as the temporary folder's path.
    EXPECT_EQ(AssetBundleManager::LastError().substr(0, row.error.size()), row.error);
    if (row.loaded) {
        EXPECT_EQ(AssetBundleManager::Bundle("levels/one"), "level bytes");
        EXPECT_EQ(AssetBundleManager::Bundles().size(), 2u);
    } else {
        // A refused load exposes no bundle at all, even one whose own bytes are intact, as in the
        // OtherKey row.
        EXPECT_FALSE(AssetBundleManager::Bundle("ui"));
    }
}

// Version and address bind only a signed manifest: UnsignedNeedsNeither loads with no version and
// a foreign address. At the cap, 2 real bundles and 254 extras make 256, which passes the count
// and then fails on the first missing file. One more extra makes 257 and is refused by the count
// itself. The last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Folders, AssetBundleLoad,
    ::testing::Values(
        Row{"Unsigned", false, KeyUse::None, "", "", true, ""}, Row{"Signed", true, KeyUse::Own, "", "", true, ""},
        Row{"NoSignature", false, KeyUse::Own, "", "", false, "Signature: Cannot read file"},
        Row{"OtherKey", true, KeyUse::Other, "", "", false, "The manifest's signature does not verify"},
        Row{"MalformedKey", true, KeyUse::Malformed, "", "", false, "Invalid manifest public key"},
        Row{"Tampered", true, KeyUse::Own, "ui", "", false, "Bundle ui: hash mismatch"},
        Row{"ManifestChangedAfterSigning", true, KeyUse::Own, "", R"({"bundles":{}})", false,
            "The manifest's signature does not verify"},
        Row{"PathOutside", false, KeyUse::None, "", R"({"bundles":{"../x":"00"}})", false, "Malformed manifest"},
        Row{"NotJson", false, KeyUse::None, "", "<xml/>", false, "Malformed manifest"},
        // What a signed manifest names it was signed for.
        Row{"ReplayedForAnotherVersion", true, KeyUse::Own, "", "", false, "The manifest is for version 6, not 7", 6},
        Row{"NamesNoVersion", true, KeyUse::Own, "", "", false, "The signed manifest names no version", 0},
        Row{"AnyVersionWhenNoneIsExpected", true, KeyUse::Own, "", "", true, "", 6, false, std::nullopt},
        Row{"ServedFromAnotherAddress", true, KeyUse::Own, "", "", false,
            "The manifest is for file:///elsewhere/, not file://", 7, true},
        Row{"UnsignedNeedsNeither", false, KeyUse::None, "", "", true, "", 0, true},
        // The cap on the bundles listed: 256 pass it (the listed extras have no file), 257 do not.
        Row{"AtTheBundleCap", false, KeyUse::None, "", "", false, "Bundle extra/0: Cannot read file", 7, false, 7,
            AssetBundleManager::MaxBundles - 2},
        Row{"OverTheBundleCap", false, KeyUse::None, "", "", false, "The manifest lists 257 bundles, more than 256", 7,
            false, 7, AssetBundleManager::MaxBundles - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetBundleManagerTest, BundleNamesAreRelativePathsOfLettersDigitsAndFewMarks)
{
    // Covers both ends of each accepted range. The refused list below uses their ASCII neighbours,
    // such as the backtick before 'a' and the colon after '9'. A single dot is accepted anywhere,
    // but two in a row are refused even inside a name, as in "x..y".
    for (const char* name : {"a", "z", "A", "Z", "0", "9", "_", "-", ".x", "dir/sub/file.bin", "a.b-c_d"})
        EXPECT_TRUE(AssetBundleManager::IsBundleName(name)) << name;
    // The characters just outside each range, and the paths that leave the folder.
    for (const char* name :
         {"", "`", "{", "@", "[", "/", ":", "a b", "a\\b", "/abs", "..", "a/../b", "x..y", "\xc3\xa9"})
        EXPECT_FALSE(AssetBundleManager::IsBundleName(name)) << name;
}

TEST(AssetBundleManagerTest, MissingFolderAndResetAndDevelopmentServer)
{
    Engine::EngineLoop::Reset();
    AssetBundleManager::SetSourceAssetBundleURL("/no/such/folder/");
    RunInitialize("");
    EXPECT_FALSE(AssetBundleManager::ManifestLoaded());
    // rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(AssetBundleManager::LastError().rfind("Manifest: Cannot read file", 0), 0u);
    AssetBundleManager::Reset();
    EXPECT_EQ(AssetBundleManager::LastError(), "");

    AssetBundleManager::SetDevelopmentServerURL("http://127.0.0.1:1/dev");
    // The call before only stores the address; this one makes it the download base, again with a
    // slash added. No load is started, so no server has to answer.
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "http://127.0.0.1:1/dev/");
}

} // namespace
