# hexpop_layer(NAME DIR DEPS...): a static library of every .cpp below DIR.
# Sources are globbed so that adding a file to a subsystem needs no CMake edit.
function(hexpop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(hexpop_sanitize target)
  if(HEXPOP_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

function(hexpop_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    # A layer with no code yet still takes part in the dependency graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  hexpop_warnings(${name})
  hexpop_sanitize(${name})
endfunction()

# hexpop_game_layer(NAME ROOT FOLDERS...): one static library of the game folders.
function(hexpop_game_layer name root)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE hexpop_binding hexpop_services hexpop_engine)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC hexpop_binding hexpop_services hexpop_engine)
  hexpop_warnings(${name})
  hexpop_sanitize(${name})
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
