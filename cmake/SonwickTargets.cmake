# sonwick_core_module(NAME <folder> [DEPENDS <targets>...])
# Each folder of src/core is one subsystem and one static library named
# sonwick_<folder>; its sources are every .cpp/.h in that folder.
function(sonwick_core_module folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  set(target sonwick_${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src/core)
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_DEPENDS} PRIVATE sonwick_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src/core)
    target_link_libraries(${target} INTERFACE Qt6::Core ${ARG_DEPENDS})
  endif()
endfunction()

# sonwick_add_test_folder(<folder> LIBS <targets>...)
# Every *.cpp in tests/<folder> goes into one GoogleTest executable named after
# the folder (tests/unit/settings -> unit_settings).
function(sonwick_add_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} sonwick_test_support GTest::gtest GTest::gtest_main
                                        sonwick_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
