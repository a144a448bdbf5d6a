# Fails when the include path of a headless target (one folder a line in LIST) names a Qt Widgets
# folder; writes STAMP otherwise. Run by the <target>_headless step of wq_headless.
file(STRINGS "${LIST}" folders)
foreach(folder IN LISTS folders)
  if(folder MATCHES "QtWidgets")
    message(FATAL_ERROR "${TARGET} must stay headless, but sees Qt Widgets: ${folder}")
  endif()
endforeach()
file(WRITE "${STAMP}" "")
