include(GoogleTest)

# velmora_library(<target> FOLDERS <folder>... LIBS <library>... [TEST_LIBS <library>...] [NS_MAIN <file>...])
# A library of every .cpp below the folders (tests excluded) and, when there are any, a test program
# "<target>_tests" of every *_test.cpp below them, registered with CTest. Tests named *_nstest.cpp make a second
# program "<target>_nstests" whose main (NS_MAIN) gives them network and mount namespaces of their own.
function(velmora_library target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;LIBS;TEST_LIBS;NS_MAIN")
  set(sources)
  set(tests)
  set(nstests)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    foreach(file IN LISTS found)
      if(file MATCHES "/testsupport/")
        continue()
      elseif(file MATCHES "_test\\.cpp$")
        list(APPEND tests "${file}")
      elseif(file MATCHES "_nstest\\.cpp$")
        list(APPEND nstests "${file}")
      else()
        list(APPEND sources "${file}")
      endif()
    endforeach()
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  else()
    # nothing built yet: a header-only face
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()
  if(tests)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} veltestsupport)
    target_compile_definitions(${target}_tests PRIVATE
      VELMORA_TESTDATA="${CMAKE_SOURCE_DIR}/testdata"
      VELMORA_BUILDDIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${target}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
  endif()
  if(nstests)
    add_executable(${target}_nstests ${nstests} ${ARG_NS_MAIN})
    target_link_libraries(${target}_nstests PRIVATE ${target} ${ARG_TEST_LIBS} veltestsupportbase)
    target_compile_definitions(${target}_nstests PRIVATE
      VELMORA_TESTDATA="${CMAKE_SOURCE_DIR}/testdata"
      VELMORA_BUILDDIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${target}_nstests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
