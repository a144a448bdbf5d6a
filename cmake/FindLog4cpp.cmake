# Finds log4cpp and offers the imported target Log4cpp::Log4cpp.
find_package(PkgConfig QUIET)
pkg_check_modules(PC_LOG4CPP QUIET log4cpp)
find_path(LOG4CPP_INCLUDE_DIR log4cpp/Category.hh HINTS ${PC_LOG4CPP_INCLUDE_DIRS})
find_library(LOG4CPP_LIBRARY NAMES log4cpp HINTS ${PC_LOG4CPP_LIBRARY_DIRS})
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Log4cpp REQUIRED_VARS LOG4CPP_LIBRARY LOG4CPP_INCLUDE_DIR)
if(Log4cpp_FOUND AND NOT TARGET Log4cpp::Log4cpp)
  add_library(Log4cpp::Log4cpp UNKNOWN IMPORTED)
  set_target_properties(Log4cpp::Log4cpp PROPERTIES
    IMPORTED_LOCATION ${LOG4CPP_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${LOG4CPP_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES Threads::Threads)
endif()
