// The editor-time generator of the sound-name constants.
#include "ui/audio/GameAudioManager.h"

#include "ui/audio/AudioName.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The walk goes into subfolders and compares extensions exactly, so "Hit.WAV" is skipped. Errors
// land in ec instead of being thrown: a folder that can't be opened gives an empty list, and a
// failed step ends the walk with the names found so far.
std::vector<std::string> ClipNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto ext = it->path().extension().string();
        if (ext == ".mp3" || ext == ".wav") names.push_back(it->path().stem().string());
    }
    // Directory iteration has no specified order, so the sort keeps the generated text the same
    // from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// With "Click.wav" as the one common clip, the class body holds the line
// [AudioName(AudioUsage.Common)] followed by public const string Click = "Click";. A folder
// without clips adds nothing, but the class and its braces are still written.
void GameAudioManager::OutputAudioEnum(std::string& buffer, const std::string& commonFolder,
                                       const std::string& inGameFolder, const std::string& mainMenuFolder)
{
    const std::pair<const std::string*, AudioUsage> folders[] = {{&commonFolder, AudioUsage::Common},
                                                                 {&inGameFolder, AudioUsage::InGameAudio},
                                                                 {&mainMenuFolder, AudioUsage::MainMenuAudio}};
    buffer += "public class AudioName\n{\n";
    for (const auto& [folder, usage] : folders) {
        const std::string tag = "    [AudioName(AudioUsage." + std::string(Engine::EnumName(usage)) + ")]\n";
        for (const auto& name : ClipNames(*folder))
            buffer += tag + "    public const string " + name + " = \"" + name + "\";\n";
    }
    buffer += "}\n";
}

std::string GameAudioManager::OutputAudioEnum(const std::string& commonFolder, const std::string& inGameFolder,
                                              const std::string& mainMenuFolder)
{
    std::string text;
    OutputAudioEnum(text, commonFolder, inGameFolder, mainMenuFolder);
    return text;
}
