# Quarzel for Windows users, made on Debian by CPack: an NSIS installer
# (Program Files, a Start-menu shortcut, an entry under installed apps with
# its uninstaller; /S for a silent install) and a portable zip
# (Quarzel\bin\Quarzel.exe beside Quarzel\config\ and Quarzel\idiomas\).
# Both carry exactly what the install rules put in place (bin\ with Qt, its
# plugins and MinGW's runtime, config\, idiomas\). `cpack` in build-win.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Quarzel)
set(CPACK_PACKAGE_VENDOR Lumarek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Countdown timer with an alarm")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quarzel)
# A 64-bit program: Program Files, not Program Files (x86).
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer itself 64-bit too (NSIS makes x86 ones by default, which a
# 64-bit Windows runs, and a Wine without its 32-bit half does not).
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !include LogicLib.nsh
  !include '${CMAKE_CURRENT_LIST_DIR}/AppUserModelId.nsh'")
# The shortcut carries the AppUserModelID the program gives itself
# (QUARZEL_APP_ID): one taskbar button for both.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "!insertmacro QuarzelSetAppUserModelId '$SMPROGRAMS\\$STARTMENU_FOLDER\\Quarzel.lnk' ${QUARZEL_APP_ID}")
set(CPACK_PACKAGE_FILE_NAME Quarzel-${PROJECT_VERSION}-setup)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/copyright)
set(CPACK_STRIP_FILES ON)
# The Start-menu shortcut: bin\Quarzel.exe, named Quarzel.
set(CPACK_PACKAGE_EXECUTABLES Quarzel Quarzel)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
set(CPACK_NSIS_PACKAGE_NAME Quarzel)
set(CPACK_NSIS_DISPLAY_NAME Quarzel)
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\Quarzel.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/data/icons/quarzel.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/data/icons/quarzel.ico)
set(CPACK_NSIS_URL_INFO_ABOUT https://www.lumarek.com.br/)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# Installing over an older version removes it first (its uninstaller, which
# leaves each user's own tree); the install folder stays the one chosen then.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# The zip unpacks to one folder, Quarzel\, the portable copy.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPerGenerator.cmake)
include(CPack)
