#pragma once
// LevelLoaderManager: the one way between the main menu and a level. It remembers the scenes to
// load next and switches to the loading scene "LevelLoader" at once, whose GameLevelLoader loads
// them in order in the background.
#include <string>
#include <vector>

class LevelLoaderManager {
public:
    static constexpr const char* LoaderSceneName = "LevelLoader";

    static void LoadScene(const std::string& sceneName);
    static void LoadScene(const std::vector<std::string>& sceneNames);
    // The scenes to load, in order; kept until the next LoadScene.
    static const std::vector<std::string>& SceneSequence();
};
