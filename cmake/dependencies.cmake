find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)

foreach(module cpp-httplib glesv2 libcrypto libcurl libpng librsvg-2.0 libssl libwebp libzip openal pangocairo sdl2 sqlite3
               zlib)
    pkg_check_modules(${module} REQUIRED QUIET IMPORTED_TARGET ${module})
endforeach()
