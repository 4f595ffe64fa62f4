# One static library per top-level folder; every source below the folder is part of it.
function(zandrel_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.h)
  set(lib zandrel_${name})
  list(FILTER srcs INCLUDE REGEX ".*\\.cpp$")
  if(srcs)
    add_library(${lib} STATIC ${srcs})
    target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
    if(ARGN)
      foreach(dep ${ARGN})
        target_link_libraries(${lib} PUBLIC zandrel_${dep})
      endforeach()
    else()
      target_link_libraries(${lib} PUBLIC zandrel_thirdparty)
    endif()
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR})
    if(ARGN)
      foreach(dep ${ARGN})
        target_link_libraries(${lib} INTERFACE zandrel_${dep})
      endforeach()
    else()
      target_link_libraries(${lib} INTERFACE zandrel_thirdparty)
    endif()
  endif()
endfunction()

# One GoogleTest binary per folder under tests/.
function(zandrel_test_folder folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/${folder}/programs/")
  if(NOT srcs)
    return()
  endif()
  set(exe tests_${folder})
  add_executable(${exe} ${srcs})
  set(lib zandrel_${folder})
  if(folder STREQUAL "app")
    set(lib zandrel_tools)
  endif()
  target_link_libraries(${exe} PRIVATE ${lib} zandrel_testsupport GTest::gmock_main)
  # Helper programs that the folder's tests start (tests/<folder>/programs/<Name>.cpp): one
  # executable each, built with the tests; the tests find it through the macro ZANDREL_PROGRAM_<Name>.
  file(GLOB progs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/programs/*.cpp)
  foreach(prog ${progs})
    get_filename_component(stem ${prog} NAME_WE)
    add_executable(${stem} ${prog})
    target_link_libraries(${stem} PRIVATE ${lib})
    add_dependencies(${exe} ${stem})
    target_compile_definitions(${exe} PRIVATE ZANDREL_PROGRAM_${stem}="$<TARGET_FILE:${stem}>")
  endforeach()
  target_compile_definitions(${exe} PRIVATE
    ZANDREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZANDREL_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    ZANDREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_FILTER "-Tsan*" TEST_LIST ${exe}_TESTS
    PROPERTIES ENVIRONMENT "ZANDREL_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content"
    DISCOVERY_TIMEOUT 60)
  # Suites named Tsan* are the thread tests: labelled "tsan" so that `make tsan` runs them.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_FILTER "Tsan*" TEST_LIST ${exe}_TSAN_TESTS
    PROPERTIES ENVIRONMENT "ZANDREL_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content" LABELS tsan
    DISCOVERY_TIMEOUT 60)
endfunction()
