#pragma once
// SceneBuilderList: the named builders other layers add to a scene's recipe, run in the order each
// name was first added. Setting a name again replaces its builder; an empty builder removes it.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Zandrel {

class SceneBuilderList {
public:
    using Builder = std::function<void()>;

    void Set(const std::string& name, Builder builder)
    {
        auto it =
            std::find_if(builders.begin(), builders.end(), [&](const auto& entry) { return entry.first == name; });
        if (!builder) {
            if (it != builders.end()) builders.erase(it);
            return;
        }
        if (it != builders.end())
            it->second = std::move(builder);
        else
            builders.emplace_back(name, std::move(builder));
    }

    // A builder may add or remove builders: the run goes over a copy.
    void Run() const
    {
        const auto copy = builders;
        for (const auto& entry : copy) entry.second();
    }

private:
    std::vector<std::pair<std::string, Builder>> builders;
};

} // namespace Corvane::Zandrel
