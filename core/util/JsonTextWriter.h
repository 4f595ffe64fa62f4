#pragma once
// JsonTextWriter: compact JSON text written straight into a string, value by value, with no tree in
// between. Its bytes are those of nlohmann::json's dump() with no indentation, no ASCII escaping
// and the strict UTF-8 handler, so text written here and text dumped from a tree of the same values
// compare equal:
//   - strings: '"' and '\\' escaped, \b \f \n \r \t by name, the other controls below 0x20 as
//     \u00xx (lower-case hex), everything else as it stands; text that is not well-formed UTF-8
//     throws std::invalid_argument (what was written is then to be dropped), or, with
//     InvalidUtf8::Replace, is written as dump() writes it with the replacing handler (each broken
//     sequence becomes U+FFFD) and ReplacedInvalid() tells that it happened;
//   - integers in decimal; floating point numbers in their shortest round-trip form with ".0" on a
//     whole number ("1.0", "1e+20"), not-a-number and the infinities as null;
//   - true, false, null; objects and arrays with ',' and ':' and no white space.
//
//   std::string text;
//   Corvane::JsonTextWriter w(text);
//   w.BeginObject(); w.Key("Gold"); w.Int(50); w.Key("Name"); w.String("Zoë"); w.EndObject();
//   // text == R"({"Gold":50,"Name":"Zoë"})"
//
// The caller keeps the structure right (a key before each member, the containers closed); the
// writer only places the separators.
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane {

enum class InvalidUtf8 { Refuse, Replace };

class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out, InvalidUtf8 invalid = InvalidUtf8::Refuse) : out_(out), invalid_(invalid)
    {
    }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // A member's name; its value comes next.
    void Key(std::string_view name)
    {
        Separate();
        AppendQuoted(name);
        out_.push_back(':');
        comma_ = false;
    }

    void String(std::string_view text)
    {
        Separate();
        AppendQuoted(text);
        comma_ = true;
    }
    // A text that holds no character to escape (a date, a number as text): quoted as it stands.
    void PlainString(std::string_view text)
    {
        Separate();
        out_.push_back('"');
        out_.append(text);
        out_.push_back('"');
        comma_ = true;
    }
    void Null() { Literal("null"); }
    void Bool(bool value) { Literal(value ? "true" : "false"); }
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Double(double value);
    // One complete JSON value in this writer's form (a dump of a tree, say).
    void Raw(std::string_view json) { Literal(json); }

    std::string& Out() { return out_; }
    // Whether a text that is not UTF-8 was written with replacement characters.
    bool ReplacedInvalid() const { return replaced_; }

private:
    void Separate()
    {
        if (comma_) out_.push_back(',');
    }
    void Open(char bracket)
    {
        Separate();
        out_.push_back(bracket);
        comma_ = false;
    }
    void Close(char bracket)
    {
        out_.push_back(bracket);
        comma_ = true;
    }
    void Literal(std::string_view text)
    {
        Separate();
        out_.append(text);
        comma_ = true;
    }
    void AppendQuoted(std::string_view text);
    template <class T> void Integer(T value);

    std::string& out_;
    InvalidUtf8 invalid_;
    bool replaced_ = false;
    bool comma_ = false; // a value came last in the current container
};

} // namespace Corvane
