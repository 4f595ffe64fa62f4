/*
 * Stands in for the server in tests: each operation turns its arguments into text and appends the
 * call to a list that the test compares. The operations are generated from the shared operation
 * macro, so they all pass through Call for the text and Record for the bookkeeping. A test can
 * hook an operation by name to run code inside it or to make it throw.
 */
#pragma once
// A server that records every request it runs as "Name(arg, arg)", and can be told to throw.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "gamedata/model/IServerService.h"
#include "gamedata/model/ReplyRecords.h"

namespace ServerTestSupport {

// Picks the text form by type at compile time, so a branch need not compile for other types. bool
// has to come before the arithmetic branch, which would print it as 1 or 0. Enums print as their
// number, and a type without a branch gives "?".
template <class T> std::string ArgText(const T& value)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::string>)
        return value;
    else if constexpr (std::is_same_v<U, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_enum_v<U>)
        return std::to_string(static_cast<int64_t>(value));
    else if constexpr (std::is_arithmetic_v<U>)
        return std::to_string(value);
    else if constexpr (std::is_same_v<U, std::shared_ptr<Corvane::Zandrel::LevelEndMessage>>)
        return value ? "score=" + std::to_string(value->score) : "null";
    else if constexpr (std::is_same_v<U, std::shared_ptr<Corvane::Zandrel::GachaboxReplyMessage>>)
        return value ? "amount=" + std::to_string(value->Amount) : "null";
    else
        return "?";
}

template <class Tuple> std::string Call(const char* name, const Tuple& args)
{
    std::string text = std::string(name) + "(";
    bool first = true;
    // The comma fold runs left to right, and `first` drops the separator before the first
    // argument: ("a", 7) becomes "Name(a, 7)", and an empty tuple "Name()".
    std::apply([&](const auto&... a) { ((text += (first ? "" : ", ") + ArgText(a), first = false), ...); }, args);
    return text + ")";
}

class RecordingServerService : public Corvane::Zandrel::IServerService {
public:
    std::vector<std::string> calls;
    // Run after recording a request of that name (a request made from inside a request, say).
    std::map<std::string, std::function<void()>> onCall;
    // Requests of these names throw after being recorded.
    std::map<std::string, std::string> throwWith;

// Params and Args arrive with their own parentheses, so they complete the declaration and the
// forward_as_tuple call. The tuple holds references, which is fine because Call uses them up
// within the same expression.
#define ZANDREL_RECORDING_OP(Name, Reply, Params, Args)                                                                \
    void Name Params override                                                                                          \
    {                                                                                                                  \
        Record(#Name, Call(#Name, std::forward_as_tuple Args));                                                        \
    }
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_RECORDING_OP)
#undef ZANDREL_RECORDING_OP

private:
    // Records first, so a request that throws still shows in the list. The hook runs before the
    // throw, and an empty hook is skipped.
    void Record(const std::string& name, std::string call)
    {
        calls.push_back(std::move(call));
        if (auto it = onCall.find(name); it != onCall.end() && it->second) it->second();
        if (auto it = throwWith.find(name); it != throwWith.end()) throw std::runtime_error(it->second);
    }
};

} // namespace ServerTestSupport
