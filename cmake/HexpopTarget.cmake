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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "HEXPOP_ASSETS=${HEXPOP_ASSETS_DIR};HEXPOP_GENERATED=${HEXPOP_GENERATED_DIR};HEXPOP_BINARY=$<TARGET_FILE:hexpop>")
endfunction()
