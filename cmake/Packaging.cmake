# The Debian package, made by CPack from the install rules (scripts/package.sh
# builds it into build-package/):
#   cpack -G DEB   ->  quorvane_<version>_<arch>.deb
# The programs, the desktop entry, the MIME types and icons, the manual pages,
# the AppStream metadata and the bash completion come from their own install
# rules (src/, data/); this file adds what only a package needs: the files of
# /usr/share/doc/quorvane and the control fields.
include(GNUInstallDirs)

# Debian's documentation folder is named after the package, not the project.
set(QUORVANE_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quorvane)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${QUORVANE_PACKAGE_DOCDIR})
# A native package keeps its history as changelog.gz, compressed without a name
# or a time stamp so that two builds give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${QUORVANE_PACKAGE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorvane maintainers <maintainers@quorvane.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: a serif font with Greek for the windows and the pages,
# and Qt's own French texts for the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-gentiumplus | fonts-noto-core, qt6-translations-l10n")
# The worksheets and answer keys in PDF: Chromium prints them, pdfunite joins
# those of a lesson's exercises. Without them the rest works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium, poppler-utils")
# Files and folders of the package with the modes Debian expects (0644/0755),
# whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The synopsis, then the long description: CPack indents its lines and writes
# the empty line between paragraphs as Debian wants it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exercise editor for teachers of ancient Greek")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvane lets a teacher of ancient Greek write five kinds of exercises
(a puzzle on a source text, multiple choice, a market of words that fill
the gaps of sentences, words on a path through a letter grid, and a text
with gaps typed in Greek on any keyboard) and turns each one, or a lesson
of several, into a self-contained web page that students solve in any
browser, on a phone as well as on a computer. The windows are in French.

The package holds the editor (quorvane) and the command-line converter
(quorvane-convert), which turns exercise files into pages in bulk and
reads or writes them as JSON.")
include(CPack)
