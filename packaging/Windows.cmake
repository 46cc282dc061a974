# Quarzel for Windows users, made on Debian by CPack: an NSIS installer
# (packaging/NSIS.template.in: for the user alone or for everyone, a
# Start-menu shortcut, an entry under installed apps with its uninstaller,
# never over a running copy; /S for a silent install) and a portable zip
# (Quarzel\bin\Quarzel.exe beside Quarzel\config\ and Quarzel\idiomas\).
# Both carry exactly what the install rules put in place (bin\ with Qt, its
# plugins and MinGW's runtime, config\, idiomas\). `cpack` in build-win.

# Signing a release (README, "Signing a release"): a code-signing
# certificate with its key in a PKCS#12 file, and a file holding only its
# password. The password is read by osslsigncode from that file: it is on no
# command line, in no log and nowhere in the build tree.
set(QUARZEL_SIGN_PKCS12 "" CACHE FILEPATH "Code-signing certificate and key (.p12/.pfx) for the Windows packages")
set(QUARZEL_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the password of QUARZEL_SIGN_PKCS12")
set(QUARZEL_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 timestamp server for the signatures")
# A release's signatures must outlive its certificate: only a timestamp
# does that. A build that signs without one is a test build, and says so.
option(QUARZEL_SIGN_WITHOUT_TIMESTAMP "Test builds only: sign without a timestamp server" OFF)
set(quarzel_signing OFF)
file(REMOVE ${CMAKE_BINARY_DIR}/packaging/sign.sh)
if(QUARZEL_SIGN_PKCS12)
    if(NOT EXISTS "${QUARZEL_SIGN_PKCS12}" OR NOT EXISTS "${QUARZEL_SIGN_PASSWORD_FILE}")
        message(FATAL_ERROR "QUARZEL_SIGN_PKCS12 needs an existing certificate file and QUARZEL_SIGN_PASSWORD_FILE "
                            "an existing password file")
    endif()
    if(NOT QUARZEL_SIGN_TIMESTAMP_URL AND NOT QUARZEL_SIGN_WITHOUT_TIMESTAMP)
        message(FATAL_ERROR "QUARZEL_SIGN_PKCS12 is given without QUARZEL_SIGN_TIMESTAMP_URL: the signatures would "
                            "stop validating when the certificate expires. Give your CA's RFC 3161 timestamp server, "
                            "or -DQUARZEL_SIGN_WITHOUT_TIMESTAMP=ON for a test build.")
    endif()
    if(NOT QUARZEL_SIGN_TIMESTAMP_URL)
        message(WARNING "A test build: its signatures carry no timestamp (QUARZEL_SIGN_WITHOUT_TIMESTAMP)")
    endif()
    find_program(QUARZEL_OSSLSIGNCODE osslsigncode REQUIRED)
    # The plug-in DLLs makensis packs into the installer and the uninstaller
    # (they land in $PLUGINSDIR and run there).
    find_path(QUARZEL_NSIS_PLUGINS System.dll PATHS /usr/share/nsis/Plugins PATH_SUFFIXES amd64-unicode
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(quarzel_signing ON)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/sign.sh.in ${CMAKE_BINARY_DIR}/packaging/sign.sh @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    # Every program and library as it is packed (Quarzel's, Qt's and its
    # plugins, MinGW's runtime): after the install's strip, which would
    # otherwise break their signatures. Windows' Smart App Control judges
    # each file that runs, not the installer alone.
    install(CODE "
        file(GLOB_RECURSE signed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\"
                                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        execute_process(COMMAND sh \"${CMAKE_BINARY_DIR}/packaging/sign.sh\" \${signed} RESULT_VARIABLE failed)
        if(failed OR NOT signed)
            message(FATAL_ERROR \"Cannot sign the programs and libraries: \${signed}\")
        endif()")
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Quarzel)
set(CPACK_PACKAGE_VENDOR Lumarek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Countdown timer with an alarm")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quarzel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quarzel)
# Our own template (NSIS.template.in), found on the module path.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# The installer itself 64-bit (NSIS makes x86 ones by default, which a
# 64-bit Windows runs, and a Wine without its 32-bit half does not). The
# shortcut carries the AppUserModelID the program gives itself
# (QUARZEL_APP_ID); RunningMark.nsh names the mark a copy holds while it
# runs from a folder.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !include LogicLib.nsh
  !include '${CMAKE_CURRENT_LIST_DIR}/AppUserModelId.nsh'
  !include '${CMAKE_CURRENT_LIST_DIR}/RunningMark.nsh'
  !define QUARZEL_APP_ID ${QUARZEL_APP_ID}")
if(quarzel_signing)
    # The template signs NSIS's plug-ins and packs those, signs the
    # uninstaller before it is packed, then the installer.
    string(APPEND CPACK_NSIS_DEFINES "
  !define QUARZEL_SIGN_SCRIPT '${CMAKE_BINARY_DIR}/packaging/sign.sh'
  !define QUARZEL_NSIS_PLUGINS '${QUARZEL_NSIS_PLUGINS}'
  !define QUARZEL_SIGNED_PLUGINS '${CMAKE_BINARY_DIR}/packaging/nsis-plugins'")
endif()
set(CPACK_PACKAGE_FILE_NAME Quarzel-${PROJECT_VERSION}-setup)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME Quarzel)
set(CPACK_NSIS_DISPLAY_NAME Quarzel)
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\Quarzel.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/data/icons/quarzel.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/data/icons/quarzel.ico)
set(CPACK_NSIS_URL_INFO_ABOUT https://www.lumarek.com.br/)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# The zip unpacks to one folder, Quarzel\, the portable copy.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPerGenerator.cmake)
include(CPack)
