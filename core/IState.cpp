/*
 * Turns a type_info into a class name without its namespaces or enclosing classes.
 */
#include "core/IState.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace StateNaming {
std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    // "A::B<C::D>" gives "B<C::D>": the inner "::" sits at depth 1 and is passed over.
    size_t cut = 0;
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
} // namespace StateNaming
