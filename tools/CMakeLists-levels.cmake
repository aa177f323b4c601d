# The level solver, its command-line tool, the level renderer and the test
# that plays every checked-in route. Included from the top-level list after
# the game's own targets exist.
set(YULEHOP_LEVELS_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_library(yulehop_solver STATIC ${YULEHOP_LEVELS_ROOT}/tools/solver.cpp)
target_include_directories(yulehop_solver PUBLIC ${YULEHOP_LEVELS_ROOT})
target_compile_options(yulehop_solver PRIVATE -Wall -Wextra)
target_link_libraries(yulehop_solver PUBLIC yulehop_core)

add_executable(yulehop-solve ${YULEHOP_LEVELS_ROOT}/tools/solve_main.cpp)
target_compile_options(yulehop-solve PRIVATE -Wall -Wextra)
target_link_libraries(yulehop-solve PRIVATE yulehop_solver yulehop_play_input)

add_executable(yulehop-render-level ${YULEHOP_LEVELS_ROOT}/tools/render_level.cpp)
target_compile_options(yulehop-render-level PRIVATE -Wall -Wextra)
target_link_libraries(yulehop-render-level PRIVATE yulehop_core)

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(yulehop_level_tests
    ${YULEHOP_LEVELS_ROOT}/tests/test_main.cpp
    ${YULEHOP_LEVELS_ROOT}/tests/tools/solver_test.cpp)
  target_compile_options(yulehop_level_tests PRIVATE -Wall -Wextra)
  target_link_libraries(yulehop_level_tests PRIVATE yulehop_solver yulehop_play_input GTest::gtest)
  target_compile_definitions(yulehop_level_tests PRIVATE
    YULEHOP_TEST_DIR="${YULEHOP_LEVELS_ROOT}/tests"
    YULEHOP_LEVEL_DIR="${YULEHOP_LEVELS_ROOT}/dat"
    YULEHOP_TRACE="$<TARGET_FILE:yulehop-trace>")
  add_dependencies(yulehop_level_tests yulehop-trace)
  gtest_discover_tests(yulehop_level_tests DISCOVERY_TIMEOUT 60)
endif()

add_executable(yulehop-autoplay ${YULEHOP_LEVELS_ROOT}/tools/autoplay.cpp)
target_link_libraries(yulehop-autoplay PRIVATE yulehop_solver yulehop_play_input)
