# buslens_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI])
# One GoogleTest executable registered with CTest, test by test. GUI tests run
# headless on Qt's offscreen platform.
find_package(GTest REQUIRED)
include(GoogleTest)

function(buslens_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock
                        buslens_source_root)
  set(env "BUSLENS_BUILD_DIR=${CMAKE_BINARY_DIR}" "BUSLENS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # Discovery flattens a list-valued ENVIRONMENT property, so the variables are set by
  # running each test through env(1) instead.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${env})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
