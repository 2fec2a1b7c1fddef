find_package(PkgConfig REQUIRED)

# Makes a static library of every source in and below the current folder.
#   USES     our own libraries that it may include (tests/tools/layers_test.py holds it to that)
#   PACKAGES pkg-config packages, which stay private to it
#   PRIVATE  other private targets or linker flags
function(rilobix_library name)
  cmake_parse_arguments(ARG "" "" "USES;PACKAGES;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
  if(ARG_PACKAGES)
    string(MD5 prefix "${ARG_PACKAGES}")
    pkg_check_modules(packages_${prefix} REQUIRED QUIET IMPORTED_TARGET ${ARG_PACKAGES})
    target_link_libraries(${name} PRIVATE PkgConfig::packages_${prefix})
  endif()
endfunction()

# Adds every subfolder that has a CMakeLists.txt.
function(rilobix_add_folders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    get_filename_component(folder ${list} DIRECTORY)
    add_subdirectory(${folder})
  endforeach()
endfunction()
