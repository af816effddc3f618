# Installing Orvanta, and its packages.
#
# `cmake --install BUILD --prefix PREFIX` puts the program folder (the
# programs, the SWF player, the fonts, the artwork and layouts, the demo
# lessons) into PREFIX/lib/orvanta, the commands into PREFIX/bin as links to
# it (the programs find their folder through the link), and the desktop
# entry, the icons and the AppStream metainfo under PREFIX/share.
# `cpack -G DEB` and `cpack -G TGZ` in BUILD make the packages.

include(cmake/OrvantaReleaseNotes.cmake)

set(ORVANTA_APP_ID org.orvanta.Orvanta)
set(program_dest lib/orvanta)
set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(staged "${CMAKE_BINARY_DIR}/packaging")

# The programs through install(TARGETS), everything else the build put into
# the program folder as it is. Settings the build's own runs left behind stay
# out.
install(TARGETS orvanta orvanta-catalogue-reader orvanta-check orvanta-study RUNTIME DESTINATION ${program_dest})
install(DIRECTORY "${ORVANTA_PROGRAM_DIR}/" DESTINATION ${program_dest} USE_SOURCE_PERMISSIONS
  PATTERN "orvanta" EXCLUDE
  PATTERN "orvanta-catalogue-reader" EXCLUDE
  PATTERN "orvanta-check" EXCLUDE
  PATTERN "orvanta-study" EXCLUDE
  PATTERN "system.ini" EXCLUDE
  PATTERN "fonts" EXCLUDE)

# The Hangul font. Installed under /usr (the Debian package), the fonts folder
# is a link to the folder of the fonts-nanum package, which the program
# depends on there; the movie view serves what lies inside the link's target.
# Under any other prefix the folder holds a copy, so that the tree works
# wherever it is unpacked.
set(nanum_folder share/fonts/truetype/nanum)
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}/usr/${program_dest}\")
    file(CREATE_LINK \"../../${nanum_folder}\" \"\$ENV{DESTDIR}/usr/${program_dest}/fonts\" SYMBOLIC)
  else()
    file(INSTALL \"${ORVANTA_PROGRAM_DIR}/fonts\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${program_dest}\")
  endif()")

# The commands: relative links, so the installed tree can move as a whole.
# Each has a manual page (below).
set(commands orvanta orvanta-check orvanta-study)
file(MAKE_DIRECTORY "${staged}/bin")
foreach(command IN LISTS commands)
  file(CREATE_LINK "../${program_dest}/${command}" "${staged}/bin/${command}" SYMBOLIC)
  install(FILES "${staged}/bin/${command}" DESTINATION bin)
endforeach()

# Desktop entry, metainfo and the icon in the sizes the desktop asks for,
# drawn at build time. The metainfo's release notes come from the changelog;
# its screenshots are the ones in packaging/screenshots, published under
# ORVANTA_SCREENSHOT_URL.
set(ORVANTA_SCREENSHOT_URL "https://orvanta.invalid/screenshots/" CACHE STRING
  "https address (ending in /) where packaging/screenshots is published, for the AppStream metainfo")
orvanta_release_notes("${packaging}/changelog" ORVANTA_METAINFO_RELEASES)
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

# Manual pages, made from each command's --help and --version with the
# sections in packaging/man added. Each command runs by its name, as its
# usage line names it. The sanitized test build's programs would count the
# allocations Qt keeps for the process's life as leaks at exit.
find_program(HELP2MAN help2man REQUIRED)
set(manual_pages)
foreach(command IN LISTS commands)
  set(page "${staged}/man/${command}.1")
  add_custom_command(OUTPUT "${page}.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${staged}/man"
    COMMAND "${CMAKE_COMMAND}" -E env "PATH=$<TARGET_FILE_DIR:${command}>:$ENV{PATH}" ASAN_OPTIONS=detect_leaks=0
            "${HELP2MAN}" --no-info --section=1 --include "${packaging}/man/${command}.h2m" --output "${page}"
            ${command}
    COMMAND gzip -9nf "${page}"
    DEPENDS ${command} "${packaging}/man/${command}.h2m"
    COMMENT "Making the manual page of ${command}"
    VERBATIM)
  install(FILES "${page}.gz" DESTINATION share/man/man1)
  list(APPEND manual_pages "${page}.gz")
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})

# The licences of what the package holds (DEP-5) and the changelog, where
# Debian looks for them.
add_custom_command(OUTPUT "${staged}/changelog.gz"
  COMMAND "${CMAKE_COMMAND}" -E copy "${packaging}/changelog" "${staged}/changelog"
  COMMAND gzip -9nf "${staged}/changelog"
  DEPENDS "${packaging}/changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS "${staged}/changelog.gz")
install(FILES "${packaging}/copyright" "${staged}/changelog.gz" DESTINATION share/doc/orvanta)

# Packages. The Debian package's dependencies come from the binaries
# (dpkg-shlibdeps) and from what the program starts or opens at run time:
# the web engine's helper process, the fonts, the sound theme and sound
# output of the cues, the desktop's opener for the home page, Qt's SQLite
# driver for the study records.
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
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, qt6-image-formats-plugins, fonts-arphic-uming, fonts-nanum, sound-theme-freedesktop, libcanberra-pulse, xdg-utils, libqt6sql6-sqlite")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/OrvantaCPackOptions.cmake")
include(CPack)
