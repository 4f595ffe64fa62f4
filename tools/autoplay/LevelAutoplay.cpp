#include "tools/autoplay/LevelAutoplay.h"

#include <utility>

namespace Zandrel::Autoplay {

struct LevelAutoplay::State {
    Options options;
    std::vector<std::string> runLines;
};

LevelAutoplay::LevelAutoplay(Options options) : state(std::make_unique<State>())
{
    state->options = std::move(options);
}

LevelAutoplay::~LevelAutoplay() = default;

bool LevelAutoplay::Update()
{
    return false;
}

const std::vector<std::string>& LevelAutoplay::RunLines() const
{
    return state->runLines;
}

} // namespace Zandrel::Autoplay
