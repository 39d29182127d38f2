# buslens_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI] [SCREEN <file.json>]
#                  [RESOURCE_LOCK <name>])
# One GoogleTest executable registered with CTest, test by test. GUI tests run
# headless on Qt's offscreen platform; SCREEN gives that platform the screens of a
# configuration file of its own (Qt's offscreen "configfile" format) in place of its
# default 800 x 800 one. RESOURCE_LOCK keeps its tests from running at the same
# time as other tests that take the same lock.
find_package(GTest REQUIRED)
include(GoogleTest)

function(buslens_add_test name)
  cmake_parse_arguments(ARG "GUI" "SCREEN;RESOURCE_LOCK" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock
                        buslens_source_root)
  set(env "BUSLENS_BUILD_DIR=${CMAKE_BINARY_DIR}" "BUSLENS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_SCREEN)
    cmake_path(ABSOLUTE_PATH ARG_SCREEN BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND env "QT_QPA_PLATFORM=offscreen:configfile=${ARG_SCREEN}")
  elseif(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # Discovery flattens a list-valued ENVIRONMENT property, so the variables are set by
  # running each test through env(1) instead.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${env})
  set(properties TIMEOUT 300)
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
