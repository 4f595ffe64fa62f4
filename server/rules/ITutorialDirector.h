#pragma once
// ITutorialDirector: what the game server asks of the guided tutorial's director (a main-menu
// piece, installed from there). Rules that depend on the tutorial ask whether a director exists:
// with none installed the game counts as past the tutorial, whatever the saved tutorial bits say.
#include <cstdint>
#include <memory>

namespace Corvane::Zandrel {

class ITutorialDirector {
public:
    virtual ~ITutorialDirector() = default;

    // The tutorial bits the director is working with.
    virtual uint32_t TutorialFlag() const = 0;
    // Takes the tutorial bits the start-up read from the server (nothing by default).
    virtual void SetTutorialFlag(uint32_t flag) { (void)flag; }

    // The installed director, or null when there is none.
    static ITutorialDirector* Current();
    // Installs the director (null removes it).
    static void Install(std::shared_ptr<ITutorialDirector> director);
    // Whether a director exists.
    static bool Exists() { return Current() != nullptr; }
};

} // namespace Corvane::Zandrel
