# What Quarzel.exe needs beside it on Windows, taken from the Qt prefix and
# MinGW (a cross build has no windeployqt): the Qt libraries it loads, the
# plugins it loads (the platform and the multimedia backend: its style is
# Fusion's, built in, and its icons are PNG, which QtGui reads itself) and
# MinGW's runtime, the posix-thread variants, stripped. Copied into the build's bin
# folder, so that the build tree runs as it is, and installed beside the
# program.
set(qt_dlls)
foreach(module Core Gui Widgets Network Multimedia)
    get_target_property(dll Qt6::${module} IMPORTED_LOCATION_RELEASE)
    list(APPEND qt_dlls ${dll})
endforeach()
# The test programs share the build's bin folder; QtTest is theirs alone.
set(test_dlls)
if(BUILD_TESTING)
    get_target_property(test_dlls Qt6::Test IMPORTED_LOCATION_RELEASE)
endif()
get_filename_component(qt_bin ${dll} DIRECTORY)
get_filename_component(qt_plugins ${qt_bin}/../plugins ABSOLUTE)
set(mingw_dlls)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/mingw-runtime)
foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    # libstdc++ comes with its debugging symbols: 23.7 MB, 2 MB without.
    set(stripped ${CMAKE_BINARY_DIR}/mingw-runtime/${name})
    if(NOT EXISTS ${stripped} OR ${path} IS_NEWER_THAN ${stripped})
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${stripped} ${path} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    list(APPEND mingw_dlls ${stripped})
endforeach()
set(plugins platforms/qwindows.dll multimedia/windowsmediaplugin.dll)

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_dlls} ${test_dlls} ${mingw_dlls} ${bin})
foreach(plugin ${plugins})
    get_filename_component(folder ${plugin} DIRECTORY)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/${folder}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_plugins}/${plugin} ${bin}/${folder})
endforeach()
# Qt's own texts in Portuguese (file chooser, standard buttons), where Qt
# for Windows looks for them: translations\ beside its DLLs. The .qm files
# are the same on every platform: Debian's, of the same Qt version.
set(qt_translations ${QT_HOST_PATH}/share/qt6/translations/qtbase_pt_BR.qm)
list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/translations
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_translations} ${bin}/translations)
add_custom_target(windows_runtime ALL ${copies} COMMENT "Qt and MinGW runtime beside Quarzel.exe")
install(FILES ${qt_translations} DESTINATION ${QUARZEL_PROGRAM_DIR}/translations)

install(FILES ${qt_dlls} ${mingw_dlls} DESTINATION ${QUARZEL_PROGRAM_DIR})
foreach(plugin ${plugins})
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${qt_plugins}/${plugin} DESTINATION ${QUARZEL_PROGRAM_DIR}/${folder})
endforeach()
