# One ctest per level route: every tests/levels/<level>/<route>.expect with its <route>.txt
# becomes the test "<level>_playthrough_<route>" (see Playthrough.cmake). A route named
# "screenshot" also keeps the picture of its last frame as <build>/tests/levels/<level>.png and
# checks its "pixels:" lines on it with the moments-pixels tool.
file(GLOB level_routes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*/*.expect)
foreach(expect IN LISTS level_routes)
  get_filename_component(route ${expect} NAME_WE)
  get_filename_component(level_dir ${expect} DIRECTORY)
  get_filename_component(level ${level_dir} NAME)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/levels/${level})
  set(shot "")
  if(route STREQUAL "screenshot")
    set(shot -DSCREENSHOT=${work}/${level}.png -DPIXELS=$<TARGET_FILE:moments-pixels>)
  endif()
  add_test(NAME ${level}_playthrough_${route}
    COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${level_dir}/${route}
            -DDATA_DIR=${work}/${route}_data ${shot} -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
  # The routes are the longest tests: their cost starts them first on a clean build, when ctest
  # has no timings of its own yet, so the suite does not end waiting for one of them.
  set_tests_properties(${level}_playthrough_${route} PROPERTIES TIMEOUT 300 COST 30)
endforeach()
