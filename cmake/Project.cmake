# Shared compile settings for every first-party target.
add_library(tvr_options INTERFACE)
target_compile_options(tvr_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                       -Wno-missing-field-initializers)
target_include_directories(tvr_options INTERFACE ${CMAKE_SOURCE_DIR})
# CI builds one of its two builds with this on, so a new warning fails the run.
option(TVR_WERROR "Treat compiler warnings in first-party code as errors" OFF)
if(TVR_WERROR)
  target_compile_options(tvr_options INTERFACE -Werror)
endif()
if(TVR_SANITIZE)
  # -O1 keeps the sanitised stack traces readable while the whole-game runs of the test suite
  # take a fraction of their unoptimised time. With the sanitisers' instrumentation GCC reports
  # "may be used uninitialized" inside the standard library (std::regex's std::function), so that
  # one warning is left to the release build, which reports it without the instrumentation.
  target_compile_options(tvr_options INTERFACE -O1 -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined -Wno-maybe-uninitialized)
  target_link_options(tvr_options INTERFACE -fsanitize=address,undefined)
endif()

# tvr_module(NAME SOURCES... [DEPS ...] [PRIVATE_DEPS ...])
# declares engine_NAME with the alias engine::NAME.
function(tvr_engine_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${M_SOURCES})
  add_library(engine::${name} ALIAS engine_${name})
  target_link_libraries(engine_${name} PUBLIC tvr_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# tvr_test(NAME SOURCES... DEPS ...): one GoogleTest binary, its cases registered with CTest.
function(tvr_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tvr_options tvr_test_support ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # a hung case fails on its own instead of stalling the whole run
  set(props ENVIRONMENT "TVR_RESOURCES=${CMAKE_SOURCE_DIR}/resources" TIMEOUT 120)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  # ctest names come from the cases' own names: a value-parameterised case is Suite/Test/<name
  # its generator gives> (or its index), never the printed bytes of its parameter, which change
  # between builds
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${props})
endfunction()
