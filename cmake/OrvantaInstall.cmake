# Installing Orvanta, and its packages.
#
# `cmake --install BUILD --prefix PREFIX` puts the program folder (the
# programs, the SWF player, the fonts, the artwork and layouts, the demo
# lessons) into PREFIX/lib/orvanta, the commands into PREFIX/bin as links to
# it (the programs find their folder through the link), and the desktop
# entry, the icons and the AppStream metainfo under PREFIX/share.
# `cpack -G DEB` and `cpack -G TGZ` in BUILD make the packages.

set(ORVANTA_APP_ID org.orvanta.Orvanta)
set(program_dest lib/orvanta)
set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(staged "${CMAKE_BINARY_DIR}/packaging")

# The programs through install(TARGETS), everything else the build put into
# the program folder as it is. Settings the build's own runs left behind stay
# out.
install(TARGETS orvanta orvanta-catalogue-reader orvanta-check RUNTIME DESTINATION ${program_dest})
install(DIRECTORY "${ORVANTA_PROGRAM_DIR}/" DESTINATION ${program_dest} USE_SOURCE_PERMISSIONS
  PATTERN "orvanta" EXCLUDE
  PATTERN "orvanta-catalogue-reader" EXCLUDE
  PATTERN "orvanta-check" EXCLUDE
  PATTERN "system.ini" EXCLUDE)

# The commands: relative links, so the installed tree can move as a whole.
file(MAKE_DIRECTORY "${staged}/bin")
foreach(command orvanta orvanta-check)
  file(CREATE_LINK "../${program_dest}/${command}" "${staged}/bin/${command}" SYMBOLIC)
  install(FILES "${staged}/bin/${command}" DESTINATION bin)
endforeach()

# Desktop entry, metainfo and the icon in the sizes the desktop asks for,
# drawn at build time.
configure_file("${packaging}/${ORVANTA_APP_ID}.metainfo.xml" "${staged}/${ORVANTA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${packaging}/${ORVANTA_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${staged}/${ORVANTA_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
set(icons)
foreach(size 48 128 256)
  set(icon "${staged}/icons/${size}/orvanta.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${staged}/icons/${size}"
    COMMAND bash "${PROJECT_SOURCE_DIR}/assets/draw-icon.sh" ${size} "${icon}"
    DEPENDS "${PROJECT_SOURCE_DIR}/assets/draw-icon.sh"
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  install(FILES "${icon}" DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND icons "${icon}")
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icons})

# Packages. The Debian package's dependencies come from the binaries
# (dpkg-shlibdeps) and from what the program starts or opens at run time:
# the web engine's helper process, the fonts, the sound theme and sound
# output of the cues, the desktop's opener for the home page.
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VENDOR "Orvanta")
set(CPACK_PACKAGE_CONTACT "Orvanta developers <developers@orvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korean lesson player with a Simplified-Chinese interface")
set(CPACK_PACKAGE_DESCRIPTION "Orvanta plays Korean lessons (lesson texts, words and full-text animations)
 for learners who read Simplified Chinese. It comes with demo lessons and with
 orvanta-check, which checks a lesson tree before it ships.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, qt6-image-formats-plugins, fonts-arphic-uming, fonts-nanum, sound-theme-freedesktop, libcanberra-pulse, xdg-utils")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/OrvantaCPackOptions.cmake")
include(CPack)
