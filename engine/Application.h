#pragma once
// Application facts and the application's own events.
//
// persistentDataPath: set by the runner from --save-dir (SetPersistentDataPath); without it,
// $XDG_DATA_HOME/zandrel, else ~/.local/share/zandrel. Setting it creates the folder and points
// PlayerPrefs at it. deviceUniqueIdentifier is generated once per save folder and kept there in
// the file "DeviceId.txt" (tests may set it outright).
//
// Quit() (first call only): raises `quitting`, runs OnApplicationQuit on every awake behaviour of
// an active object (loaded scenes and objects kept across loads, creation order), saves
// PlayerPrefs, and marks the quit as requested; the runner stops after the current frame.
// SetPaused(true/false) runs OnApplicationPause(paused) the same way (PlayerPrefs saved on pause);
// SetFocused runs OnApplicationFocus.
#include "engine/Event.h"

#include <cstdint>
#include <string>

namespace Engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class Application {
public:
    static std::string persistentDataPath();
    // Creates the folder (errors are logged) and points PlayerPrefs at it.
    static void SetPersistentDataPath(const std::string& path);
    // The content folder (Resources' root) and its "StreamingAssets" folder.
    static std::string dataPath();
    static std::string streamingAssetsPath();

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static bool isPlaying() { return true; }
    // False unless set (tools and tests stand for the editor with SetEditor(true)).
    static bool isEditor();
    static void SetEditor(bool editor);
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage l);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(const std::string& id);
    static std::string version();
    static void SetVersion(const std::string& v);
    static std::string identifier();
    static void SetIdentifier(const std::string& id);
    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t fps);

    static void Quit();
    static bool quitRequested();
    static void SetPaused(bool paused);
    static bool isPaused();
    static void SetFocused(bool focused);
    static bool isFocused();

    static Event<>& quitting();

    static void Reset();
};

} // namespace Engine
