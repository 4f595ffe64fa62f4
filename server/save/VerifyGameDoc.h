#pragma once
// The start-up check of the save version, run before the game server exists.
//
// The saved version ("Version.json", else its backup) is compared with "1.0.6" number by number.
// No readable version, or one that does not come after "1.0.6": the task is done at once and the
// start-up chain goes on. A later version (a save made by a newer build): "Invalid save version
// {0}, path = {1}" is logged, VersionRejected() turns true, showVersionBox is called, and the task
// never becomes done, so the start-up chain stops there. The box itself (BoxTitle, BoxText,
// BoxConfirm; Yes quits the application) belongs to the screen layer, which installs showVersionBox
// and wraps this check as its start-up task.
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Zandrel {
class EncryptionService;
}

class VerifyGameDoc {
public:
    static constexpr const char* BoxTitle = "版本错误";
    static constexpr const char* BoxText = "游戏低版本不能使用高版本存档！";
    static constexpr const char* BoxConfirm = "确定";

    struct Check {
        bool accepted = true;
        std::string savedVersion; // empty when none was read
        std::string path;         // the version file that was read
    };
    // The check on a folder. Logs the error line when the version is refused.
    static Check CheckSaveVersion(const std::string& folder, const Corvane::Zandrel::EncryptionService& encryption);

    // The persistent data folder and EncryptionService::Instance().
    VerifyGameDoc();
    VerifyGameDoc(std::string folder, std::shared_ptr<Corvane::Zandrel::EncryptionService> encryption);

    std::string messageBoxName;                               // the message box to open (a scene setting)
    std::function<void(const VerifyGameDoc&)> showVersionBox; // opens the box

    void StartTask();
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool VersionRejected() const { return rejected; }
    const Check& Result() const { return check; }

private:
    std::string folder;
    std::shared_ptr<Corvane::Zandrel::EncryptionService> encryption;
    float progress = 0.0f;
    bool done = false;
    bool rejected = false;
    Check check;
};
