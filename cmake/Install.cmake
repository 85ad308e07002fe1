# Installing the program ("cmake --install") and its Debian package ("cpack -G DEB").
#
# The program directory, laid out as in the build's bin/ folder, goes to
# <prefix>/lib/zefo2000/: programs, component libraries and the installation data. The
# programs find everything through their own folder, so the install can be moved. The
# two programs are linked into <prefix>/bin; the desktop entry and the icon go to the
# XDG folders under <prefix>/share. The marker "zefo2000.installed" tells the program it
# was installed: it then registers its own component libraries in the user's registry.

install(TARGETS Zefo2000 zefo zefo-commands regsvr RUNTIME DESTINATION ${ZEFO_INSTALL_DIR})
install(TARGETS zefo_platform zefo_platform_core LIBRARY DESTINATION ${ZEFO_INSTALL_DIR})
install(TARGETS zefo_2000 quarn_obliczenia quarnprintmanager movax_2000_com formsdb
  LIBRARY DESTINATION ${ZEFO_INSTALL_DIR})
# The components' windows, in their subfolder.
install(TARGETS zefo_2000_okna quarn_obliczenia_okna LIBRARY DESTINATION ${ZEFO_INSTALL_DIR}/${ZEFO_WINDOW_MODULE_DIR})

# The tax scale beside the calculator; the data folder's files are installed by data/.
install(FILES ${ZEFO_BIN_DIR}/podatek.ini DESTINATION ${ZEFO_INSTALL_DIR})

file(WRITE ${CMAKE_BINARY_DIR}/zefo2000.installed "ZEFO 2000 ${PROJECT_VERSION}\n")
install(FILES ${CMAKE_BINARY_DIR}/zefo2000.installed DESTINATION ${ZEFO_INSTALL_DIR})

# Relative links, so a moved install still finds its programs.
foreach(program Zefo2000 zefo)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"../${ZEFO_INSTALL_DIR}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${program} -> ../${ZEFO_INSTALL_DIR}/${program}\")")
endforeach()

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/zefo2000.desktop DESTINATION share/applications)
install(FILES ${packaging}/icons/zefo2000.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${packaging}/icons/zefo2000-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME zefo2000.png)
endforeach()

# Debian's documentation files: the copyright and the changelog, compressed as policy asks.
find_program(ZEFO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${ZEFO_GZIP} -9 -n -c ${packaging}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${packaging}/changelog VERBATIM)
add_custom_target(zefo_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${packaging}/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/zefo2000)

# The manual pages of both programs, compressed likewise.
foreach(page Zefo2000 zefo)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.1.gz
    COMMAND ${ZEFO_GZIP} -9 -n -c ${packaging}/man/${page}.1 > ${CMAKE_BINARY_DIR}/${page}.1.gz
    DEPENDS ${packaging}/man/${page}.1 VERBATIM)
  list(APPEND ZEFO_MAN_PAGES ${CMAKE_BINARY_DIR}/${page}.1.gz)
endforeach()
add_custom_target(zefo_manpages ALL DEPENDS ${ZEFO_MAN_PAGES})
install(FILES ${ZEFO_MAN_PAGES} DESTINATION share/man/man1)

set(CPACK_PACKAGE_NAME zefo2000)
set(CPACK_PACKAGE_VENDOR "Pracownia Programów Podatkowych „Kwadrat”")
set(CPACK_PACKAGE_CONTACT "Pracownia Programów Podatkowych „Kwadrat” <zefo@kwadrat.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Polish personal income tax declarations for the tax year 2000")
set(CPACK_PACKAGE_DESCRIPTION "ZEFO 2000 prepares the Polish personal income tax declarations of
the tax year 2000 (PIT-36, PIT-37, PIT-40, PIT-28, PIT-16A and their
attachments): forms laid out like the paper ones, every dependent box
computed, a register of filled forms, printouts and data taken over
from the MOVAX ledger program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kwadrat.example/")
# The libraries the programs link come from dpkg-shlibdeps (Qt 6, libgcab, libjpeg-turbo,
# SQLite); what is loaded at run time or only used is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${ZEFO_BIN_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation2, qt6-translations-l10n, libcups2")
# The register on a PostgreSQL server needs Qt's driver for it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-psql")
set(CPACK_GENERATOR DEB)
include(CPack)
