# The level solver, its command-line tool, the level renderer and autoplay.
# Included from the top-level list after the game's own targets exist.
set(YULEHOP_LEVELS_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

find_package(Threads REQUIRED)
add_library(yulehop_solver STATIC ${YULEHOP_LEVELS_ROOT}/tools/solver.cpp)
target_include_directories(yulehop_solver PUBLIC ${YULEHOP_LEVELS_ROOT})
target_link_libraries(yulehop_solver PUBLIC yulehop_playfield Threads::Threads)

add_executable(yulehop-solve ${YULEHOP_LEVELS_ROOT}/tools/solve_main.cpp)
target_link_libraries(yulehop-solve PRIVATE yulehop_solver yulehop_play_input)

add_executable(yulehop-render-level ${YULEHOP_LEVELS_ROOT}/tools/render_level.cpp)
target_include_directories(yulehop-render-level PRIVATE ${YULEHOP_LEVELS_ROOT})
target_link_libraries(yulehop-render-level PRIVATE yulehop_playfield yulehop_assets)

add_executable(yulehop-autoplay ${YULEHOP_LEVELS_ROOT}/tools/autoplay.cpp)
target_link_libraries(yulehop-autoplay PRIVATE yulehop_solver yulehop_play_input)
