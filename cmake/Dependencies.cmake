# Third-party libraries, all from Debian's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# The UI snapshot: PNG files and the text's glyphs (headers in engine/ui sources only).
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
# The window (engine/window sources only): SDL2's video, events and renderer.
find_package(SDL2 REQUIRED)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

add_library(zandrel_thirdparty INTERFACE)
target_link_libraries(zandrel_thirdparty INTERFACE
  fmt::fmt nlohmann_json::nlohmann_json OpenSSL::Crypto CURL::libcurl ICU::i18n ICU::uc
  PkgConfig::LZ4 PkgConfig::ENET PkgConfig::PCRE2 PNG::PNG Freetype::Freetype SDL2::SDL2 Threads::Threads)
target_compile_definitions(zandrel_thirdparty INTERFACE PCRE2_CODE_UNIT_WIDTH=8)
