# The Debian package: `cpack -G DEB` in a build folder makes
# kelpa_<version>_<arch>.deb from the project's install rules (the program,
# the exporter, the desktop entry, the icons, the AppStream metadata and the
# manual pages), with the copyright and changelog Debian asks for.
# scripts/package.sh builds it the way it is meant to be built.
include(GNUInstallDirs)

set(kelpa_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelpa)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${kelpa_docdir})
kelpa_install_compressed(FILE ${PROJECT_SOURCE_DIR}/packaging/changelog
  DESTINATION ${kelpa_docdir})

set(KELPA_PACKAGE_MAINTAINER
  "Seed 71012061 maintainers <maintainers@users.noreply.c-seed-71012061.example>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelpa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelpa authors")
set(CPACK_PACKAGE_CONTACT "${KELPA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "frequency response of an N-tap moving-average filter")
# The summary is the first line; this is the rest.
set(CPACK_PACKAGE_DESCRIPTION
  "Kelpa shows the frequency response of an N-tap moving-average filter, whose
coefficients are all 1/N: the gain in decibels and the phase in radians,
drawn as two curves on a grid with scales and a legend. Dialogs set the tap
count, the sampling frequency and the ranges of the graph; the graph can be
printed and previewed. The interface is Japanese.
.
The command kelpa-export writes the sweep as CSV, the picture as PNG or SVG,
or the printed page as PDF, without a graphical session.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELPA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps: Qt's Core, Gui (with the xcb and
# offscreen platforms), Widgets, PrintSupport and Svg, and libcups, which
# printing asks and hands its jobs to. The dialogs and the
# screen's device context draw in IPA Gothic and IPA P Gothic; Qt's own
# print and file dialogs speak Japanese with Qt's translations. In a
# Wayland session without an X server Qt needs its Wayland plugin, which
# no library link names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
