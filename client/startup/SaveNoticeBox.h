#pragma once
// SaveNoticeBox: shows the player each save notice (SaveNotices: a file restored from its backup, a
// document started again, a save folder that can not be written) once, in the message box of that
// name, one at a time, as soon as a scene has a MessageBoxManager. Installed once at start-up; a
// second Install only changes the box name.
#include <string>

namespace Corvane::Zandrel {

class SaveNoticeBox {
public:
    static void Install(const std::string& messageBoxName);
    // Takes the posted notices and opens the box for the next one when none is open (runs at the end
    // of every frame once installed).
    static void Poll();
};

} // namespace Corvane::Zandrel
