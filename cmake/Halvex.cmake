# halvex_strict(TARGET): with HALVEX_WERROR, warnings in our own code stop the build
# (system and library headers are not ours and stay warnings).
function(halvex_strict target)
  if(HALVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# halvex_library(NAME DIR DEPS...): one static library per source folder, holding
# every .cpp below DIR. Sources are globbed so a new class file needs no list edit.
function(halvex_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    halvex_strict(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# halvex_tests(NAME DIR LIBS...): one GoogleTest executable from every .cpp below DIR.
function(halvex_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  halvex_strict(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  # No HALVEX_ASSETS: a suite finds the assets beside itself (tests/CMakeLists.txt), as
  # halvex does, so it runs the same from ctest and by hand.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# halvex_assets_beside(TARGET): a link to assets/ beside the built program, where it
# looks first, so a program run from the build tree finds them as an installed one does.
function(halvex_assets_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/assets $<TARGET_FILE_DIR:${target}>/assets)
endfunction()

# halvex_bench(NAME SOURCE LIBS...): one Google Benchmark program, built by default, run on demand.
function(halvex_bench name src)
  add_executable(${name} ${src})
  halvex_strict(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  halvex_assets_beside(${name})
endfunction()

# halvex_links_of(TARGET OUT): every target TARGET links, directly or through the others,
# privately or not.
function(halvex_links_of target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND deps ${usage})
    endif()
    foreach(dep IN LISTS deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# halvex_may_not_link(TARGET FORBIDDEN...): stops the configure when TARGET reaches one of
# FORBIDDEN through its links (docs/architecture.md says what may link what).
function(halvex_may_not_link target)
  if(NOT TARGET ${target})
    return()
  endif()
  halvex_links_of(${target} links)
  foreach(forbidden IN LISTS ARGN)
    if(forbidden IN_LIST links)
      message(FATAL_ERROR "${target} may not link ${forbidden}, yet it does "
                          "(see docs/architecture.md for what may link what)")
    endif()
  endforeach()
endfunction()
