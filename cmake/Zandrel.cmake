# A node of the library graph: the folder and the folders its sources may include directly. The
# include graph test reads every node (global property ZANDREL_GRAPH).
function(zandrel_graph_node name)
  list(JOIN ARGN "," deps)
  set_property(GLOBAL APPEND PROPERTY ZANDREL_GRAPH "${name}:${deps}")
endfunction()

# One static library per top-level folder; every source below the folder is part of it. The
# arguments after the name are the libraries it links to: exactly the folders it includes.
function(zandrel_library name)
  zandrel_graph_node(${name} ${ARGN})
  set(ZANDREL_LIBRARIES ${ZANDREL_LIBRARIES} ${name} PARENT_SCOPE)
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
    set(lib zandrel_engine)
  endif()
  target_link_libraries(${exe} PRIVATE ${lib} zandrel_testsupport GTest::gmock_main)
  # Helper programs that the folder's tests start (tests/<folder>/programs/<Name>.cpp): one
  # executable each, built with the tests; the tests find it through the macro ZANDREL_PROGRAM_<Name>.
  file(GLOB progs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/programs/*.cpp)
  set(program_defs)
  foreach(prog ${progs})
    get_filename_component(stem ${prog} NAME_WE)
    add_executable(${stem} ${prog})
    target_link_libraries(${stem} PRIVATE ${lib})
    add_dependencies(${exe} ${stem})
    list(APPEND program_defs ZANDREL_PROGRAM_${stem}="$<TARGET_FILE:${stem}>")
  endforeach()
  # The tree's paths are defined only for the sources that name them, so that every other test
  # source compiles the same in any checkout and build folder (and is found in the compiler cache).
  foreach(src ${srcs})
    file(READ ${src} text)
    if(text MATCHES "ZANDREL_(SOURCE|CONTENT|BINARY)_DIR|ZANDREL_PROGRAM_")
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS
        ZANDREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ZANDREL_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
        ZANDREL_BINARY_DIR="${CMAKE_BINARY_DIR}" ${program_defs})
    endif()
  endforeach()
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_FILTER "-Tsan*" TEST_LIST ${exe}_TESTS
    PROPERTIES ENVIRONMENT "ZANDREL_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content"
    DISCOVERY_TIMEOUT 60)
  # Suites named Tsan* are the thread tests: labelled "tsan" so that `make tsan` runs them.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_FILTER "Tsan*" TEST_LIST ${exe}_TSAN_TESTS
    PROPERTIES ENVIRONMENT "ZANDREL_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content" LABELS tsan
    DISCOVERY_TIMEOUT 60)
  # The whole binary once in one process (each test above runs in a process of its own), so that
  # state one test leaves behind for the next fails here.
  add_test(NAME whole_${exe} COMMAND ${exe} --gtest_filter=-Tsan*)
  set_tests_properties(whole_${exe} PROPERTIES ENVIRONMENT "ZANDREL_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content"
    LABELS whole COST 10000)
endfunction()

# The pairs of level/ sub-folders that still include each other both ways: allowed until they go
# (a new pair, or a listed one that is gone, fails the test).
set(ZANDREL_LEVEL_PAIRS_LEFT
    "level/camera:flow"
    "level/camera:player"
    "level/carvisual:flow"
    "level/combat:enemies"
    "level/combat:flow"
    "level/combat:player"
    "level/enemies:flow"
    "level/enemies:road"
    "level/flow:hud"
    "level/flow:player"
    "level/flow:road"
    "level/flow:weapons"
    "level/items:player"
    "level/player:render"
    "level/player:road"
    "level/player:weapons"
    "level/render:road"
)

# The include graph test: every #include "<folder>/..." of a library's sources (and of its tests
# under tests/<folder>/) must name a folder that the graph reaches from there, and no two sub-folders
# of level/ include each other both ways. Two more tests run the same check on small fixture trees,
# one that includes upward and one whose sub-folders include each other, and expect them refused.
function(zandrel_include_graph_test)
  get_property(graph GLOBAL PROPERTY ZANDREL_GRAPH)
  string(REPLACE ";" "|" graph_arg "${graph}")
  string(REPLACE ";" "|" pairs_left "${ZANDREL_LEVEL_PAIRS_LEFT}")
  add_test(NAME include_graph
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} "-DGRAPH=${graph_arg}" -DTESTS=ON
            -DONE_WAY=level "-DONE_WAY_KNOWN=${pairs_left}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  add_test(NAME include_graph_refuses_upward
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}/tests/fixtures/include-graph
            "-DGRAPH=low:|high:low" -DTESTS=ON -DEXPECT_FAIL=ON -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  # The upward include and the test reaching above its folder are named; the allowed ones are not.
  set_tests_properties(include_graph_refuses_upward PROPERTIES
    PASS_REGULAR_EXPRESSION "low/Low.h: includes \"high/High.h\", but low does not reach high\ntests/low/LowTest.cpp: includes \"tests/high/HighFixture.h\", but low does not reach tests/high\n2 includes outside the graph, as expected")
  add_test(NAME include_graph_refuses_both_ways
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}/tests/fixtures/include-one-way "-DGRAPH=top:"
            -DONE_WAY=top -DONE_WAY_KNOWN=top/one:three -DEXPECT_FAIL=ON
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  # The pair is named once, with one include each way; the one-way include is not; a listed pair
  # that includes only one way is named as stale.
  set_tests_properties(include_graph_refuses_both_ways PROPERTIES
    PASS_REGULAR_EXPRESSION "top/one and top/two include each other: top/one/One.h includes \"top/two/Two.h\"; top/two/Two.cpp includes \"top/one/One.h\"\ntop/one:three: listed as including each other, but no longer does: take it off the list\n2 includes outside the graph, as expected")
endfunction()
