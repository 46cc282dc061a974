# Read by cpack for each generator: the zip holds one folder, Quarzel\, the
# portable copy.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME Quarzel-${CPACK_PACKAGE_VERSION}-portable)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX /Quarzel)
endif()
