/*
 * Keeps the application's facts in one process-wide state behind static getters and setters, and
 * turns quit, pause and focus changes into callbacks on the live behaviours. The data folder is
 * worked out on first use, and the device identifier is cached together with the folder it belongs
 * to. Quit, pause and focus set their flag before broadcasting, so callbacks already read the new
 * value. None of these methods takes a lock.
 */
#include "engine/Application.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/detail/Runtime.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace Engine {

namespace {
struct AppState {
    std::string persistent;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage language = SystemLanguage::English;
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceId;
    // The folder the cached identifier was read from or stored in; empty when the identifier was
    // set outright and so holds for any folder.
    std::string deviceIdFolder;
    std::string version = "1.0.0";
    std::string identifier = "com.corvane.zandrel";
    int32_t targetFrameRate = 60;
    bool editor = false;
    bool quit = false;
    bool paused = false;
    bool focused = true;
    Event<> quitting;
};
AppState& S()
{
    // Allocated once and never destroyed, so calls made during static teardown still find it.
    static AppState* s = new AppState();
    return *s;
}

// Tries the environment in order. A relative XDG_DATA_HOME is passed over, since it would make the
// result depend on the working directory; HOME=/home/u then gives /home/u/.local/share/zandrel.
// The temporary folder serves when neither variable is usable. The folder is not created here.
std::string DefaultDataPath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "zandrel").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "zandrel").string();
    return (fs::temp_directory_path() / "zandrel").string();
}

// Eight draws of four bytes at two digits each give 64 characters, within the length ValidDeviceId
// accepts. The lowest byte is written first, its high digit leading: a draw of 0x12345678 appends
// "78563412".
std::string NewDeviceId()
{
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 8; ++i) {
        uint32_t v = rd();
        for (int k = 0; k < 4; ++k) {
            id += hex[(v >> 4) & 0xF];
            id += hex[v & 0xF];
            v >>= 8;
        }
    }
    return id;
}

// What a stored identifier may look like; anything else is replaced by a new one.
bool ValidDeviceId(const std::string& s)
{
    if (s.size() < 8 || s.size() > 128) return false;
    // The cast matters: isalnum is undefined for negative values other than EOF, which a plain
    // char from a damaged file can hold.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// Every awake behaviour on an active object, creation order.
template <typename F> void Broadcast(F&& f)
{
    auto& rt = detail::Runtime::Get();
    // Iterates over a copy, because a callback may add or destroy behaviours and so change the
    // runtime's list. Each entry is therefore checked again just before its call, and behaviours
    // added meanwhile are not visited.
    std::vector<Ref<MonoBehaviour>> list = rt.behaviours;
    for (auto& r : list) {
        MonoBehaviour* b = r.Get();
        if (!b || !ObjectAccess::Awoken(*b) || ObjectAccess::Destroying(*b)) continue;
        if (!detail::Runtime::IsLiveActive(b->gameObject())) continue;
        detail::SafeCall(b, [&] { f(*b); });
    }
}
} // namespace

std::string Application::persistentDataPath()
{
    auto& s = S();
    if (s.persistent.empty()) s.persistent = DefaultDataPath();
    return s.persistent;
}

void Application::SetPersistentDataPath(const std::string& path)
{
    auto& s = S();
    s.persistent = path.empty() ? DefaultDataPath() : path;
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, and PlayerPrefs is pointed at
    // the folder even then.
    fs::create_directories(s.persistent, ec);
    if (ec) Debug::LogError("Can not create the data folder " + s.persistent + ": " + ec.message());
    PlayerPrefs::SetStorageFolder(s.persistent);
}

std::string Application::dataPath()
{
    return Resources::ContentFolder();
}
std::string Application::streamingAssetsPath()
{
    return (fs::path(Resources::ContentFolder()) / "StreamingAssets").string();
}

RuntimePlatform Application::platform()
{
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform p)
{
    S().platform = p;
}
bool Application::isMobilePlatform()
{
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
SystemLanguage Application::systemLanguage()
{
    return S().language;
}
void Application::SetSystemLanguage(SystemLanguage l)
{
    S().language = l;
}
NetworkReachability Application::internetReachability()
{
    return S().reach;
}
void Application::SetInternetReachability(NetworkReachability r)
{
    S().reach = r;
}

// Answers from the cache while it fits the current folder, else reads the folder's file, else
// makes and stores a new identifier. After the data folder changes, the next call therefore
// switches to the identifier kept in the new one.
std::string Application::deviceUniqueIdentifier()
{
    auto& s = S();
    std::string folder = persistentDataPath();
    if (!s.deviceId.empty() && (s.deviceIdFolder.empty() || s.deviceIdFolder == folder)) return s.deviceId;
    fs::path file = fs::path(folder) / "DeviceId.txt";
    std::string id;
    {
        std::ifstream in(file);
        if (in) std::getline(in, id);
    }
    while (!id.empty() && (id.back() == '\r' || id.back() == ' ')) id.pop_back();
    // A missing or empty file and an unacceptable line end up here alike; "abc", for instance, is
    // too short and is replaced.
    if (id.empty() || !ValidDeviceId(id)) {
        id = NewDeviceId();
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::ofstream out(file, std::ios::trunc);
        out << id << "\n";
        if (!out) Debug::LogWarning("Can not store the device identifier in " + file.string());
    }
    // Cached even when the file could not be written, so the identifier at least stays the same
    // for this run and folder.
    s.deviceId = id;
    s.deviceIdFolder = folder;
    return id;
}

void Application::SetDeviceUniqueIdentifier(const std::string& id)
{
    // The value is not checked against ValidDeviceId. An empty one drops the cache, so the next
    // query goes back to the file.
    S().deviceId = id;
    S().deviceIdFolder.clear();
}

std::string Application::version()
{
    return S().version;
}
void Application::SetVersion(const std::string& v)
{
    S().version = v;
}
std::string Application::identifier()
{
    return S().identifier;
}
void Application::SetIdentifier(const std::string& id)
{
    S().identifier = id;
}
int32_t Application::targetFrameRate()
{
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int32_t fps)
{
    S().targetFrameRate = fps;
}

void Application::Quit()
{
    auto& s = S();
    if (s.quit) return;
    // Set before any handler runs, so a handler that calls Quit again returns at the check above
    // instead of recursing.
    s.quit = true;
    detail::SafeCall(nullptr, [&] { s.quitting.Raise(); });
    Broadcast([](MonoBehaviour& b) { ObjectAccess::OnApplicationQuit(b); });
    // Saved last, so that values changed by the handlers and callbacks are written too.
    if (!PlayerPrefs::StorageFolder().empty() && PlayerPrefs::IsDirty()) PlayerPrefs::Save();
}

bool Application::quitRequested()
{
    return S().quit;
}

void Application::SetPaused(bool paused)
{
    auto& s = S();
    // Only a change is broadcast; repeating the current value calls nothing and saves nothing.
    if (s.paused == paused) return;
    s.paused = paused;
    Broadcast([paused](MonoBehaviour& b) { ObjectAccess::OnApplicationPause(b, paused); });
    if (paused && !PlayerPrefs::StorageFolder().empty() && PlayerPrefs::IsDirty()) PlayerPrefs::Save();
}

bool Application::isPaused()
{
    return S().paused;
}

void Application::SetFocused(bool focused)
{
    auto& s = S();
    if (s.focused == focused) return;
    s.focused = focused;
    Broadcast([focused](MonoBehaviour& b) { ObjectAccess::OnApplicationFocus(b, focused); });
}

bool Application::isFocused()
{
    return S().focused;
}

Event<>& Application::quitting()
{
    return S().quitting;
}

bool Application::isEditor()
{
    return S().editor;
}

void Application::SetEditor(bool editor)
{
    S().editor = editor;
}

// The emptied data folder is worked out again on the next query, and with the quit flag cleared
// Quit runs in full once more.
void Application::Reset()
{
    auto& s = S();
    s.persistent.clear();
    s.platform = RuntimePlatform::LinuxPlayer;
    s.language = SystemLanguage::English;
    s.reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    s.deviceId.clear();
    s.deviceIdFolder.clear();
    s.version = "1.0.0";
    s.identifier = "com.corvane.zandrel";
    s.targetFrameRate = 60;
    s.editor = false;
    s.quit = false;
    s.paused = false;
    s.focused = true;
}

} // namespace Engine
