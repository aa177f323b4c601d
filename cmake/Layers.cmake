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
endfunction()
