# Our own code: warnings are errors (third-party headers come in as system
# headers), and every include names its folder from the source root.
function(orvanta_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# orvanta_library(NAME name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [NO_MOC])
# A static library of our own; whoever links it includes from the source root.
function(orvanta_library)
  cmake_parse_arguments(L "NO_MOC" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${L_NAME} STATIC ${L_SOURCES})
  orvanta_strict(${L_NAME})
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  if(L_NO_MOC)
    set_target_properties(${L_NAME} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# orvanta_bench(NAME name SOURCES ... LIBS ...): a benchmark program.
function(orvanta_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  orvanta_strict(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
endfunction()

# orvanta_gtest(NAME name SOURCES ... LIBS ... [GUI] [ENV k=v ...] [PROPERTIES p v ...])
# A GoogleTest executable registered test by test with CTest, each test with
# the CTest PROPERTIES given. GUI tests need the X display the test command
# provides (Xvfb); LeakSanitizer stays off for them because Qt, fontconfig and
# the web engine keep process-lifetime allocations on purpose.
function(orvanta_gtest)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT;SERIAL" "SOURCES;LIBS;ENV;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  orvanta_strict(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(env "ORVANTA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
          "ORVANTA_PROGRAM_DIR=${ORVANTA_PROGRAM_DIR}"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
          ${T_ENV})
  if(T_GUI)
    # No session bus: without one, the web engine's D-Bus library would start
    # one through dbus-launch, forking inside a sanitized process with many
    # threads, and that child can wait forever on a lock another thread held
    # at the fork, and the test with it.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0"
         "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orvanta-tests-have-no-session-bus")
  endif()
  # gtest_discover_tests flattens list-valued test properties, so the
  # environment comes through `cmake -E env` in front of the test binary.
  # Discovery runs at test time, inside the test command's X display.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  # SERIAL names (a GoogleTest filter) the tests that make a load of their
  # own, such as busy loops on every core: they run alone, since two at once
  # would each judge the other's load.
  if(T_SERIAL)
    gtest_discover_tests(${T_NAME}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${T_SERIAL}"
      PROPERTIES TIMEOUT ${T_TIMEOUT} RUN_SERIAL TRUE ${T_PROPERTIES})
    set(others "-${T_SERIAL}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${others}"
    PROPERTIES TIMEOUT ${T_TIMEOUT} ${T_PROPERTIES})
endfunction()

# orvanta_fuzzer(NAME name SOURCES ... LIBS ...): a libFuzzer executable,
# built only in the fuzz build (ORVANTA_FUZZ, clang).
function(orvanta_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT ORVANTA_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  orvanta_strict(${F_NAME})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  add_dependencies(fuzzers ${F_NAME})
endfunction()
