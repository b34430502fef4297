find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
# OpenGL entry points for our own renderer.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# The local server and the test peers.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(box2d 2.4 REQUIRED)
find_package(Threads REQUIRED)
if(STAIRDUEL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(STAIRDUEL_BENCH)
  find_package(benchmark REQUIRED)
endif()

set(STAIRDUEL_CJK_FONT /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
    CACHE FILEPATH "CJK TrueType font copied into the data folder as ch.ttf")
