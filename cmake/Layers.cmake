# yulehop_layer(TARGET FOLDER) gives TARGET an include folder in the build
# tree that links to FOLDER of the sources; targets that link TARGET see it
# too, so a layer sees itself and what it links to, and nothing above it.
function(yulehop_layer target folder)
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${view})
  add_dependencies(${target} layer_fence)
endfunction()

# The include folders cannot stop a path that climbs out of its folder
# ("../"), nor a library's header on the system's include path: before any
# layer builds, cmake/CheckIncludes.cmake reads the includes of every layer,
# of fuzz/ and of tests/, and fails the build on one that runs through the
# fence. It runs again when a source or header changes, or a new one appears.
set(yulehop_fenced_sources "")
foreach(folder files assets platform levels playfield solver drawing shell editor scripted tools fuzz tests)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.hpp
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.cc ${CMAKE_SOURCE_DIR}/${folder}/*.inl)
  list(APPEND yulehop_fenced_sources ${found})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers/fence.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/layers/fence.stamp
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake ${yulehop_fenced_sources}
  COMMENT "Checking that no include runs through the fence between the layers")
add_custom_target(layer_fence DEPENDS ${CMAKE_BINARY_DIR}/layers/fence.stamp)
