# Our modules: parts of the player in shared libraries of their own, in lib/screenshow, which the
# program loads only when it needs them (src/platform/module_loader.h), so that the libraries
# they link are not loaded at every start. The program looks for them beside its own folder, then
# where they are installed.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(SCREENSHOW_PREFIX /usr)
else()
  set(SCREENSHOW_PREFIX ${CMAKE_INSTALL_PREFIX})
endif()
set(SCREENSHOW_MODULE_DIR lib/screenshow)

# A module of the few sources of ours it needs, compiled in: our static libraries are not built
# to go into a shared one. Only its entry point is visible.
function(screenshow_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${SCREENSHOW_MODULE_DIR})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  install(TARGETS ${name} LIBRARY DESTINATION ${SCREENSHOW_MODULE_DIR})
endfunction()
