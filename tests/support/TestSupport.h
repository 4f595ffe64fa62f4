#pragma once
// Shared helpers for the test binaries.
#include <exception>
#include <filesystem>
#include <string>

namespace TestSupport {
// The shipped content folder (content/ of the source tree).
std::filesystem::path ContentDir();
// A fresh, empty folder under the system temp folder, removed when the object goes away.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "zandrel");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// What f throws (any std::exception) as its what() text, or "<no throw>".
template <class F> std::string ThrownMessage(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no throw>";
}
} // namespace TestSupport
