# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
#
# The screen-saver daemons look for their programs under /usr only, and the installed files
# name their places: the prefix is /usr unless one is given when configuring.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)

install(TARGETS screenshow screenshow-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The screen-saver daemons run their programs only from fixed folders: a link there.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
file(CREATE_LINK ../../${CMAKE_INSTALL_BINDIR}/screenshow ${CMAKE_BINARY_DIR}/dist/screenshow SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/dist/screenshow DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)

foreach(page screenshow screenshow-pack)
  configure_file(${CMAKE_SOURCE_DIR}/dist/${page}.1 ${CMAKE_BINARY_DIR}/dist/${page}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/dist/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES dist/screenshow-presentation.desktop dist/screenshow-settings.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/screenshow-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME screenshow.xml)
install(FILES README.md docs/installation.md docs/screen-savers.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/screenshow)

# The demo show, when ImageMagick is there to draw its pictures: the registrations below play
# it until the user chooses another show.
set(DEMO_SHOW ${CMAKE_INSTALL_FULL_DATADIR}/screenshow/shows/demo.show)
find_program(IMAGEMAGICK_CONVERT convert)
if(IMAGEMAGICK_CONVERT)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/demo/demo.show
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-demo-show.sh ${CMAKE_BINARY_DIR}/demo $<TARGET_FILE:screenshow-pack>
    DEPENDS screenshow-pack ${CMAKE_SOURCE_DIR}/demo/show.json ${CMAKE_SOURCE_DIR}/scripts/make-demo-show.sh
    COMMENT "Drawing and packing the demo show")
  add_custom_target(demo_show ALL DEPENDS ${CMAKE_BINARY_DIR}/demo/demo.show)
  install(FILES ${CMAKE_BINARY_DIR}/demo/demo.show DESTINATION ${CMAKE_INSTALL_DATADIR}/screenshow/shows)
  configure_file(dist/screenshow-demo.desktop.in ${CMAKE_BINARY_DIR}/dist/screenshow-demo.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/dist/screenshow-demo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
else()
  set(DEMO_SHOW "not installed (ImageMagick was missing where this was built)")
endif()
configure_file(dist/screenshow.xml.in ${CMAKE_BINARY_DIR}/dist/screenshow.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/screenshow.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

set(CPACK_PACKAGE_NAME screenshow)
set(CPACK_PACKAGE_VENDOR "Screenshow")
set(CPACK_PACKAGE_CONTACT "Screenshow developers <screenshow@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slide-show screen saver and presentation player")
set(CPACK_PACKAGE_DESCRIPTION "Plays slide shows of pictures, animated GIFs, transitions, captions, clock and \
calendar as a screen saver (xscreensaver, mate-screensaver, xfce4-screensaver) or a presentation, and builds and \
installs such shows with screenshow-pack.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | mate-screensaver | xfce4-screensaver")
set(CPACK_GENERATOR DEB)
include(CPack)
