# The headless core as a build rule. wq_headless(<target>...) marks targets that must never see
# Qt Widgets: the foundation, the protocols, the configuration store, the element and channel
# models, the kernel controller and the stream pipeline, and their tests.
#
# Two checks hold it:
# - at the end of configuring, the link closure of each marked target is walked, and a GUI
#   target (Qt Widgets or one of WQ_GUI_TARGETS) anywhere in it fails the configuration;
# - before a marked target is compiled, its include path (with everything its libraries pass
#   on) is read back from the generated build, and a Qt Widgets folder on it fails the build.

# Targets that stand on Qt Widgets: Qt Widgets itself and the GUI libraries of the tree. A new GUI
# library adds itself with wq_gui_target().
set_property(GLOBAL PROPERTY WQ_GUI_TARGETS Qt6::Widgets Qt::Widgets
  wq_mfc wq_gdiplus wq_toolkit TarselCommonGui TarselKernelGui Nimbra)
set_property(GLOBAL PROPERTY WQ_HEADLESS_TARGETS "")

function(wq_gui_target)
  set_property(GLOBAL APPEND PROPERTY WQ_GUI_TARGETS ${ARGN})
endfunction()

function(wq_headless)
  foreach(target IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY WQ_HEADLESS_TARGETS ${target})
    set(list_file ${CMAKE_BINARY_DIR}/headless/${target}.includes)
    file(GENERATE OUTPUT ${list_file}
      CONTENT "$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,\n>\n")
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/headless/${target}.checked
      COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DLIST=${list_file}
              -DSTAMP=${CMAKE_BINARY_DIR}/headless/${target}.checked
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckHeadlessIncludes.cmake
      DEPENDS ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckHeadlessIncludes.cmake
      COMMENT "Checking that ${target} does not see Qt Widgets")
    add_custom_target(${target}_headless DEPENDS ${CMAKE_BINARY_DIR}/headless/${target}.checked)
    add_dependencies(${target} ${target}_headless)
  endforeach()
endfunction()

# The names a link item stands for: generator expressions that only wrap a name are unwrapped.
function(_wq_link_item_names item out)
  set(names "")
  if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
    set(item "${CMAKE_MATCH_1}")
  endif()
  if(NOT item MATCHES "[$<>]" AND TARGET "${item}")
    get_target_property(aliased "${item}" ALIASED_TARGET)
    if(aliased)
      list(APPEND names "${aliased}")
    endif()
    list(APPEND names "${item}")
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# _wq_walk_links(<target> <prefix> [USAGE]): every name reached from <target> through its link
# items and what each library passes on to its users, in breadth-first order, as the list
# ${prefix}_names, and beside it ${prefix}_from: for each name, the name it was reached from (the
# target itself has "-"). With USAGE the items a library only links itself ($<LINK_ONLY:...>)
# are not followed: what is left is what passes on include folders, macros and options.
function(_wq_walk_links target prefix)
  set(usage_only FALSE)
  if("USAGE" IN_LIST ARGN)
    set(usage_only TRUE)
  endif()
  set(seen "")
  set(from "")
  set(queue "${target}")
  set(queue_from "-")
  while(queue)
    list(POP_FRONT queue current)
    list(POP_FRONT queue_from current_from)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${current}")
    list(APPEND from "${current_from}")
    set(items "")
    if(current STREQUAL target)
      get_target_property(direct "${current}" LINK_LIBRARIES)
      if(direct)
        list(APPEND items ${direct})
      endif()
    endif()
    get_target_property(interface "${current}" INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND items ${interface})
    endif()
    foreach(item IN LISTS items)
      if(usage_only AND item MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      _wq_link_item_names("${item}" names)
      foreach(name IN LISTS names)
        list(APPEND queue "${name}")
        list(APPEND queue_from "${current}")
      endforeach()
    endforeach()
  endwhile()
  set(${prefix}_names "${seen}" PARENT_SCOPE)
  set(${prefix}_from "${from}" PARENT_SCOPE)
endfunction()

function(_wq_check_headless_closures)
  get_property(headless GLOBAL PROPERTY WQ_HEADLESS_TARGETS)
  get_property(gui GLOBAL PROPERTY WQ_GUI_TARGETS)
  foreach(target IN LISTS headless)
    _wq_walk_links(${target} closure)
    foreach(name IN LISTS closure_names)
      if(NOT name IN_LIST gui)
        continue()
      endif()
      # The way from the target to the GUI target, for the message.
      set(path "${name}")
      set(step "${name}")
      while(TRUE)
        list(FIND closure_names "${step}" index)
        list(GET closure_from ${index} step)
        if(step STREQUAL "-")
          break()
        endif()
        string(PREPEND path "${step} -> ")
      endwhile()
      message(FATAL_ERROR "${target} must stay headless, but links a GUI target: ${path}")
    endforeach()
  endforeach()
endfunction()

# Runs once every target of the tree exists.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _wq_check_headless_closures)
