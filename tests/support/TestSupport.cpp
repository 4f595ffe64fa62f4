/*
 * Finds the content folder, with the environment variable ahead of the working directory, and
 * makes and removes temporary folders.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <random>

namespace TestSupport {
std::filesystem::path ContentDir()
{
    if (const char* env = std::getenv("ZANDREL_CONTENT_DIR")) return env;
    return std::filesystem::current_path() / "content";
}

TempDir::TempDir(const std::string& prefix)
{
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (int i = 0; i < 100; ++i) {
        auto p = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(gen()));
        std::error_code ec;
        // False also when the name is already taken, so an existing folder is never adopted and
        // another name is tried.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}
TempDir::~TempDir()
{
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
} // namespace TestSupport
