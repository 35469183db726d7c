# A static Qt (the Windows build from tools/build-qt-windows.sh) links into a
# program only the plugins named here, each imported explicitly: the
# windows platform for the window, offscreen for --render and the tests,
# and the Vista style. Images are read and written as PNG only, which QtGui
# holds itself, so no image-format plugin goes in; printing on Windows is
# part of QtPrintSupport. With a shared Qt, plugins are found at run time.
get_target_property(_qt_core_type Qt6::Core TYPE)
if(_qt_core_type STREQUAL "STATIC_LIBRARY")
  set(CHARTLOG_STATIC_QT ON)
else()
  set(CHARTLOG_STATIC_QT OFF)
endif()

function(chartlog_import_qt_plugins target)
  if(NOT CHARTLOG_STATIC_QT)
    return()
  endif()
  set(_plugins Qt6::QOffscreenIntegrationPlugin)
  if(WIN32)
    list(APPEND _plugins Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
  endif()
  qt_import_plugins(${target} INCLUDE ${_plugins} EXCLUDE_BY_TYPE imageformats)
endfunction()
