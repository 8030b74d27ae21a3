include(GoogleTest)

# velmora_library(<target> FOLDERS <folder>... LIBS <library>... [WINDOWS_LIBS <library>...] [TEST_LIBS <library>...]
#                 [TEST_APP Core|Gui] [NS_MAIN <file>...])
# A library of every .cpp below the folders (tests excluded) and, when there are any, a test program
# "<target>_tests" of every *_test.cpp below them, registered with CTest. Tests named *_nstest.cpp make a second
# program "<target>_nstests" whose main (NS_MAIN) gives them network and mount namespaces of their own.
# The files below a folder "windows" are the component's windows over its objects: they make a second library,
# "<target>windows", linked with the first, Qt Widgets and WINDOWS_LIBS, whose tests make "<target>windows_tests"
# (and "<target>windows_nstests"), run with a QApplication on the offscreen platform. TEST_APP names the
# application the first library's tests run with: Core a QCoreApplication, Gui a QGuiApplication (fonts and
# painting need one); without it a QApplication.
function(velmora_library target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TEST_APP" "FOLDERS;LIBS;WINDOWS_LIBS;TEST_LIBS;NS_MAIN")
  foreach(part IN ITEMS core windows)
    set(${part}_sources)
    set(${part}_tests)
    set(${part}_nstests)
  endforeach()
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    foreach(file IN LISTS found)
      if(file MATCHES "/testsupport/")
        continue()
      endif()
      if(file MATCHES "/windows/")
        set(part windows)
      else()
        set(part core)
      endif()
      if(file MATCHES "_test\\.cpp$")
        list(APPEND ${part}_tests "${file}")
      elseif(file MATCHES "_nstest\\.cpp$")
        list(APPEND ${part}_nstests "${file}")
      else()
        list(APPEND ${part}_sources "${file}")
      endif()
    endforeach()
  endforeach()
  velmora_target(${target} "${core_sources}" "${ARG_LIBS}")
  if(NOT ARG_TEST_APP)
    set(ARG_TEST_APP Widgets)
  endif()
  velmora_tests(${target} ${ARG_TEST_APP} "${core_tests}" "${core_nstests}" "${ARG_TEST_LIBS}" "${ARG_NS_MAIN}")
  if(windows_sources)
    velmora_target(${target}windows "${windows_sources}" "${target};${ARG_WINDOWS_LIBS};Qt6::Widgets")
    velmora_tests(${target}windows Widgets "${windows_tests}" "${windows_nstests}" "${ARG_TEST_LIBS}"
                  "${ARG_NS_MAIN}")
  endif()
endfunction()

# A static library of the sources with the checkout as include root, or a header-only face when nothing compiles.
function(velmora_target target sources libraries)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${libraries})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${libraries})
  endif()
endfunction()

# The test programs of a library: its tests with the main of the application named (Core, Gui or Widgets), and its
# namespace tests with their own main, told the same application.
function(velmora_tests target application tests nstests test_libraries ns_main)
  string(TOLOWER "${application}" support)
  if(support STREQUAL "widgets")
    set(support veltestsupport)
  else()
    set(support veltestsupport${support})
  endif()
  if(tests)
    velmora_test_program(${target}_tests ${application} "${target};${test_libraries};${support}" ${tests})
  endif()
  if(nstests)
    velmora_test_program(${target}_nstests ${application}
                         "${target};${test_libraries};veltestsupportbase;Qt6::${application}" ${nstests} ${ns_main})
  endif()
endfunction()

# A test program of the sources, linked with the libraries, its tests registered with CTest. The application
# (Core, Gui or Widgets) is the one its main makes; the last two run on the offscreen platform.
function(velmora_test_program program application libraries)
  add_executable(${program} ${ARGN})
  target_link_libraries(${program} PRIVATE ${libraries})
  velmora_test_application(${program} ${application})
  target_compile_definitions(${program} PRIVATE
    VELMORA_TESTDATA="${CMAKE_SOURCE_DIR}/testdata"
    VELMORA_BUILDDIR="${CMAKE_BINARY_DIR}")
  if(application STREQUAL "Core")
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${program}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Tells a target's test main (common/testsupport/ApplicazioneDiProva.h) which application to make.
function(velmora_test_application target application)
  if(application STREQUAL "Core")
    set(numero 0)
  elseif(application STREQUAL "Gui")
    set(numero 1)
  elseif(application STREQUAL "Widgets")
    set(numero 2)
  else()
    message(FATAL_ERROR "${target}: TEST_APP is Core or Gui, not '${application}'")
  endif()
  target_compile_definitions(${target} PRIVATE VELMORA_TEST_APP=${numero})
endfunction()
