# Installation and the Debian package (tools/package-deb.sh runs cpack): the
# program in bin, its desktop entry and icon, and the MIME type of the view
# files, so that a view opens in the program with a double click. Debian's
# triggers refresh the menu, icon and MIME caches on installation.
include(GNUInstallDirs)

install(TARGETS chartlog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/chartlog.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/chartlog.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The program's own help, found by the program as bin/../share/chartlog/help.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/help/hilfe.html
  DESTINATION ${CMAKE_INSTALL_DATADIR}/chartlog/help)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/chartlog-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME chartlog.xml)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chartlog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "value history of a home-automation installation as a time chart")
set(CPACK_PACKAGE_DESCRIPTION "Shows the history file of a home-automation \
installation's central unit as a time chart of its objects, keeps the file current \
from the central unit over HTTP and paints charts without a window from the command line.")
set(CPACK_PACKAGE_CONTACT "Chartlog developers <chartlog@invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps; Qt's platform plugins, which the
# window loads at run time, and the fonts of the chart's look do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-wine, qt6-translations-l10n")
include(CPack)
