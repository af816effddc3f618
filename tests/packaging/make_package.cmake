# cmake -DBUILD_DIR=... -DCPACK=... -DOUT=... -P make_package.cmake
# Makes the Debian package of the build into OUT, afresh, and unpacks it into
# OUT/root for the package tests to read.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT}" --config "${BUILD_DIR}/CPackConfig.cmake"
  RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed")
endif()
file(GLOB packages "${OUT}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages, not one: ${packages}")
endif()
execute_process(COMMAND dpkg-deb -x "${packages}" "${OUT}/root" RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x '${packages}' failed")
endif()
