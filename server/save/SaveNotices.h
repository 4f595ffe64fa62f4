#pragma once
// SaveNotices: what the player must be told about the save (a file restored from its backup, a
// document started again, a save folder that can not be written), posted by the save store from any
// thread and taken by the client, which shows each text once in a message box.
#include <string>
#include <vector>

namespace Corvane::Zandrel {

class SaveNotices {
public:
    static constexpr const char* Title = "Save";
    static constexpr const char* Confirm = "OK";

    // Adds a text for the player; a text already posted in this process is not posted again.
    static void Post(const std::string& text);
    // The texts posted since the last call, oldest first.
    static std::vector<std::string> Take();
    // Forgets every text (posted and taken), for tests.
    static void Reset();
};

} // namespace Corvane::Zandrel
