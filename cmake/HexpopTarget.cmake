# Library targets glob their sources, so adding a file to a subsystem needs no CMake edit.
function(hexpop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(hexpop_sanitize target)
  if(HEXPOP_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# hexpop_include_root(NAME FOLDERS...): sets ${NAME}_INCLUDE_ROOT to a directory
# of the build holding links to those src/ folders only. A target hands on this
# root, not src/, so code that includes a folder its target does not link does
# not compile: the build enforces the layers (docs/architecture.md).
function(hexpop_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(${name}_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# hexpop_sees(TARGET FOLDERS...): TARGET, which compiles a few sources of
# those src/ folders itself, may include them (and nothing else of them).
function(hexpop_sees target)
  hexpop_include_root(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${${target}_INCLUDE_ROOT})
endfunction()

# hexpop_game_layer(NAME FOLDERS... DEPS LIBS...): one static library of every
# .cpp below those src/ folders, which include each other freely; it sees
# only its own folders and those of LIBS.
function(hexpop_game_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPS")
  set(sources)
  foreach(folder ${arg_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  hexpop_include_root(${name} ${arg_UNPARSED_ARGUMENTS})
  if(NOT sources)
    # A layer with no code yet still takes part in the dependency graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${${name}_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${arg_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${${name}_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${arg_DEPS})
  hexpop_warnings(${name})
  hexpop_sanitize(${name})
endfunction()

# hexpop_layer(NAME DIR DEPS...): the same for the one folder DIR of src/.
function(hexpop_layer name dir)
  get_filename_component(folder ${dir} NAME)
  hexpop_game_layer(${name} ${folder} DEPS ${ARGN})
endfunction()

# hexpop_tests(NAME DIR DEPS...): one test program for the *_test.cpp files below DIR.
function(hexpop_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} hexpop_testsupport GTest::gtest GTest::gmock)
  hexpop_warnings(${name})
  hexpop_sanitize(${name})
  # Tests run the program and read generated assets (test_main.cpp points
  # HEXPOP_BINARY, HEXPOP_ASSETS and HEXPOP_GENERATED at this build).
  add_dependencies(${name} hexpop generated_assets)
  # Tests find their own data files from here: __FILE__ is relative when
  # ccache rewrites paths below its base directory.
  target_compile_definitions(${name} PRIVATE HEXPOP_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
