/*
 * Downloads a manifest and the bundles it lists into memory, and publishes them only as a
 * complete, checked set. Load is the routine behind Initialize: it clears the old result, fetches
 * the manifest (and its signature when a key is given), checks it, fetches the bundles together,
 * compares their hashes and then fills the shared state that the getters read. A failure at any
 * stage goes through one helper that records the reason and leaves no bundles. Set the source
 * address before calling Initialize, which takes its copy at that moment.
 */
#include "engine/AssetBundleManager.h"

#include "engine/Routine.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

namespace {

struct BundleState {
    std::string baseUrl;
    std::string developmentUrl = "http://127.0.0.1:7888/";
    bool manifestLoaded = false;
    std::string lastError;
    std::map<std::string, std::string> bundles;
    uint64_t generation = 0; // a Reset ends the routines started before it
};

BundleState& State()
{
    static BundleState state;
    return state;
}

// Strict decoding: the text must be exactly two digits per byte, which also keeps the indexing
// below in range, and any other character fails the whole text. For "a7", v goes from 10 to 160 |
// 7 = 167.
std::optional<std::vector<unsigned char>> FromHex(const std::string& text, size_t bytes)
{
    if (text.size() != bytes * 2) return std::nullopt;
    std::vector<unsigned char> out(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        unsigned v = 0;
        for (char c : {text[2 * i], text[2 * i + 1]}) {
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                return std::nullopt;
        }
        out[i] = static_cast<unsigned char>(v);
    }
    return out;
}

// Yields 64 lowercase digits, which is why Load lowercases the manifest's hash before comparing.
std::string Sha256Hex(const std::string& data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}

bool VerifyEd25519(const std::vector<unsigned char>& key, const std::vector<unsigned char>& signature,
                   const std::string& message)
{
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
    if (!pkey) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 hashes internally, so no digest is named and the message is verified in one call.
    // OpenSSL may return negative values on errors, hence the comparison with 1 rather than a
    // truth test.
    bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, pkey) == 1 &&
              EVP_DigestVerify(ctx, signature.data(), signature.size(),
                               reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    // Both free functions accept null, so a failed context allocation needs no branch of its own.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pkey);
    return ok;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// What a signed manifest says it was signed for; empty when it matches the load.
std::string SignedFor(const nlohmann::json& json, const std::string& base, std::optional<int32_t> version)
{
    const auto url = json.find("baseUrl");
    if (url == json.end() || !url->is_string()) return "The signed manifest names no base address";
    if (url->get<std::string>() != base) return "The manifest is for " + url->get<std::string>() + ", not " + base;
    const auto named = json.find("version");
    if (named == json.end() || !named->is_number_integer()) return "The signed manifest names no version";
    if (version && named->get<int64_t>() != *version)
        return "The manifest is for version " + std::to_string(named->get<int64_t>()) + ", not " +
               std::to_string(*version);
    return {};
}

// The parameters are taken by value because the coroutine outlives the call that creates it;
// references could dangle by the time it resumes.
Routine Load(std::string base, std::string publicKeyHex, std::optional<int32_t> version)
{
    auto& state = State();
    const uint64_t generation = state.generation;
    auto fail = [&](std::string why) {
        // After a Reset this routine is stale, so its failure must not overwrite the state that
        // Reset or a newer load has set up.
        if (State().generation != generation) return;
        State().lastError = std::move(why);
        State().manifestLoaded = false;
        State().bundles.clear();
    };
    // The previous result is dropped as soon as the routine runs, so the getters show nothing
    // loaded until this load succeeds.
    state.manifestLoaded = false;
    state.lastError.clear();
    state.bundles.clear();

    std::optional<std::vector<unsigned char>> key;
    if (!publicKeyHex.empty()) {
        key = FromHex(Trimmed(publicKeyHex), 32);
        if (!key) {
            fail("Invalid manifest public key");
            co_return;
        }
    }
    auto manifest = WebRequest::Get(base + AssetBundleManager::ManifestName);
    std::shared_ptr<WebRequest> signature;
    if (key) signature = WebRequest::Get(base + AssetBundleManager::SignatureName);
    // The signature request exists only with a key; without one the manifest alone is awaited.
    co_yield WaitUntil([&] { return manifest->isDone() && (!signature || signature->isDone()); });
    if (!manifest->error().empty()) {
        fail("Manifest: " + manifest->error());
        co_return;
    }
    if (key) {
        if (!signature->error().empty()) {
            fail("Signature: " + signature->error());
            co_return;
        }
        // Trimming lets the signature file end in a newline. Verification covers the manifest's
        // text exactly as received and comes before parsing, so with a key no unverified JSON is
        // interpreted.
        auto bytes = FromHex(Trimmed(signature->text()), 64);
        if (!bytes || !VerifyEd25519(*key, *bytes, manifest->text())) {
            fail("The manifest's signature does not verify");
            co_return;
        }
    }
    std::map<std::string, std::string> expected;
    std::string refused;
    // Parse errors, a missing "bundles", a hash that is not a string and the throws below all end
    // as "Malformed manifest". More specific refusals travel in `refused`, which keeps their
    // wording.
    try {
        const auto json = nlohmann::json::parse(manifest->text());
        const auto& listed = json.at("bundles");
        if (!listed.is_object()) throw std::runtime_error("bundles is not an object");
        if (key) refused = SignedFor(json, base, version);
        if (refused.empty() && listed.size() > AssetBundleManager::MaxBundles)
            refused = "The manifest lists " + std::to_string(listed.size()) + " bundles, more than " +
                      std::to_string(AssetBundleManager::MaxBundles);
        if (refused.empty())
            for (const auto& [name, hash] : listed.items()) {
                // Names are appended to the base address as they stand, so each must pass the name
                // rule before a request is built from it.
                if (!AssetBundleManager::IsBundleName(name)) throw std::runtime_error("bad bundle name");
                expected[name] = hash.get<std::string>();
            }
    } catch (const std::exception&) {
        fail("Malformed manifest");
        co_return;
    }
    if (!refused.empty()) {
        fail(refused);
        co_return;
    }
    std::map<std::string, std::shared_ptr<WebRequest>> requests;
    // All requests start here, before the wait, so the downloads can overlap. The map lives in the
    // coroutine's frame, which keeps the wait condition's reference to it valid across frames.
    for (const auto& [name, hash] : expected) requests[name] = WebRequest::Get(base + name);
    co_yield WaitUntil([&] {
        for (const auto& [name, request] : requests)
            if (!request->isDone()) return false;
        return true;
    });
    // Collected aside, so one failed download or mismatch publishes none of the bundles.
    std::map<std::string, std::string> loaded;
    for (const auto& [name, request] : requests) {
        if (!request->error().empty()) {
            fail("Bundle " + name + ": " + request->error());
            co_return;
        }
        std::string lower = expected[name];
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (Sha256Hex(request->text()) != lower) {
            fail("Bundle " + name + ": hash mismatch");
            co_return;
        }
        loaded[name] = request->text();
    }
    // A Reset during the waits makes this result stale; it is dropped without touching the state.
    if (State().generation != generation) co_return;
    State().bundles = std::move(loaded);
    State().manifestLoaded = true;
}

} // namespace

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& url)
{
    auto& base = State().baseUrl;
    base = url;
    if (!base.empty() && base.back() != '/') base += '/';
}

void AssetBundleManager::SetDevelopmentAssetBundleServer()
{
    SetSourceAssetBundleURL(State().developmentUrl);
}

void AssetBundleManager::SetDevelopmentServerURL(const std::string& url)
{
    // Only stored; the source changes when SetDevelopmentAssetBundleServer is next called.
    State().developmentUrl = url;
}

const std::string& AssetBundleManager::DevelopmentServerURL()
{
    return State().developmentUrl;
}

const std::string& AssetBundleManager::BaseDownloadingURL()
{
    return State().baseUrl;
}

std::shared_ptr<IEnumerator> AssetBundleManager::Initialize(const std::string& publicKeyHex,
                                                            std::optional<int32_t> version)
{
    return std::make_shared<Routine>(Load(State().baseUrl, publicKeyHex, version));
}

bool AssetBundleManager::IsBundleName(const std::string& name)
{
    // Two dots in a row are refused anywhere, so "ui/../x" fails and so does "a..b", while
    // "ui/icons.v2" passes.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    return true;
}

bool AssetBundleManager::ManifestLoaded()
{
    return State().manifestLoaded;
}

const std::string& AssetBundleManager::LastError()
{
    return State().lastError;
}

std::optional<std::string> AssetBundleManager::Bundle(const std::string& name)
{
    const auto& bundles = State().bundles;
    // Hands out a copy of the bytes, which stays valid after a Reset; Bundles() returns a
    // reference to the live map instead.
    if (auto it = bundles.find(name); it != bundles.end()) return it->second;
    return std::nullopt;
}

const std::map<std::string, std::string>& AssetBundleManager::Bundles()
{
    return State().bundles;
}

void AssetBundleManager::Reset()
{
    auto& state = State();
    // Makes any routine already running stale, so it can not fill in the state cleared here.
    ++state.generation;
    state.manifestLoaded = false;
    state.lastError.clear();
    state.bundles.clear();
}

} // namespace Engine
