/*
 * Supplies the naming helpers shared by the state classes: a readable class name from type
 * information, a log text that tolerates null, and a dictionary keyed by each state's Name().
 */
#include "core/state/IState.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>

namespace StateNaming {
std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    size_t cut = 0;
    // Depth keeps separators inside brackets from counting: "Game::Box<Core::Item>" gives
    // "Box<Core::Item>", and "(anonymous namespace)::Idle" gives "Idle".
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            cut = i + 2;
            ++i;
        }
    }
    return full.substr(cut);
}

std::string TextOf(const std::shared_ptr<IState>& state)
{
    return state ? state->ToString() : std::string();
}

std::unordered_map<std::string, std::shared_ptr<IState>> IndexByName(const std::vector<std::shared_ptr<IState>>& states)
{
    std::unordered_map<std::string, std::shared_ptr<IState>> dictionary;
    for (const auto& state : states) {
        if (!state) continue;
        std::string key = state->Name();
        // The dictionary is local, so throwing here leaves the caller's own one unchanged.
        if (!dictionary.emplace(key, state).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    return dictionary;
}
} // namespace StateNaming
