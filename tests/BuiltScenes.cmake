# The one list of built game scenes, read from the marks of their builders in scenes/*.cpp
# (MOMENTS_LEVEL_SCENE, MOMENTS_LEVEL_VARIANT, MOMENTS_MENU_SCENE), the same marks the game's
# Codes::StartupSequence::BuiltScenes() holds at run time (BuiltScenesList.TheBuildReadsTheSameList
# compares the two). Sets
#   MOMENTS_BUILT_LEVELS    the story levels
#   MOMENTS_BUILT_VARIANTS  the variants, as <name>:<level>
#   MOMENTS_BUILT_MENUS     the menus
# and writes them to <build>/tests/built-scenes.txt, one "<name> <kind> <level>" a line.
file(GLOB scene_builders CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
set(MOMENTS_BUILT_LEVELS "")
set(MOMENTS_BUILT_VARIANTS "")
set(MOMENTS_BUILT_MENUS "")
set(built_lines "")
foreach(builder IN LISTS scene_builders)
  file(STRINGS ${builder} marks REGEX "^MOMENTS_(LEVEL_SCENE|LEVEL_VARIANT|MENU_SCENE)\\(")
  foreach(mark IN LISTS marks)
    if(mark MATCHES "^MOMENTS_LEVEL_SCENE\\(\"([^\"]+)\"\\)")
      list(APPEND MOMENTS_BUILT_LEVELS ${CMAKE_MATCH_1})
      list(APPEND built_lines "${CMAKE_MATCH_1} level ${CMAKE_MATCH_1}")
    elseif(mark MATCHES "^MOMENTS_LEVEL_VARIANT\\(\"([^\"]+)\", *\"([^\"]+)\"\\)")
      list(APPEND MOMENTS_BUILT_VARIANTS ${CMAKE_MATCH_1}:${CMAKE_MATCH_2})
      list(APPEND built_lines "${CMAKE_MATCH_1} variant ${CMAKE_MATCH_2}")
    elseif(mark MATCHES "^MOMENTS_MENU_SCENE\\(\"([^\"]+)\"\\)")
      list(APPEND MOMENTS_BUILT_MENUS ${CMAKE_MATCH_1})
      list(APPEND built_lines "${CMAKE_MATCH_1} menu ${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "${builder}: a scene mark the build cannot read: ${mark}")
    endif()
  endforeach()
endforeach()
list(SORT MOMENTS_BUILT_LEVELS)
list(SORT built_lines)
string(REPLACE ";" "\n" built_text "${built_lines}")
file(WRITE ${CMAKE_BINARY_DIR}/tests/built-scenes.txt.new "${built_text}\n")
file(COPY_FILE ${CMAKE_BINARY_DIR}/tests/built-scenes.txt.new ${CMAKE_BINARY_DIR}/tests/built-scenes.txt ONLY_IF_DIFFERENT)
