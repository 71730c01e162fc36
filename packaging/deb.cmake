# The Debian package: `cpack -G DEB` in the build folder makes orvik_<version>_<arch>.deb with
# everything `cmake --install` lays out under /usr, the documents Debian wants beside it, and the
# libraries it needs declared from what the game links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR StoneQuill)
set(CPACK_PACKAGE_CONTACT "StoneQuill <games@stonequill.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVIK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts are drawn with DejaVu, which has the Cyrillic letters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "puzzle game of coloured scarabs shot into rows and columns
Orvik is a puzzle game on a six-by-six board of coloured scarabs. Move the
gun round the board's rim and shoot the loaded bug into a row or a column:
the line moves on, the bug at the far end falls off, and three or more bugs
of a colour burst. Four make a bomb; strong, rainbow, universal and destroyer
bugs push harder, recolour a line, match any colour or clear a colour.
.
It has an adventure of 64 levels against a time bar, an endless game and a
logic mode of nine picture puzzles, nine lessons, player profiles and
records tables.")
include(CPack)
