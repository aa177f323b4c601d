# Where SDL and its companions are built static only (the browser, Windows),
# give their static targets the names the desktop build links.
foreach(pair IN ITEMS "SDL2::SDL2;SDL2::SDL2-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static"
                      "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
  list(GET pair 0 name)
  list(GET pair 1 static)
  if(NOT TARGET ${name} AND TARGET ${static})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${static})
  endif()
endforeach()
