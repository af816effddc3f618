# Read by cpack for each generator: the Debian package installs under /usr,
# the tarball unpacks to a folder that works from wherever it lies.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
