# Targets and imported libraries among ARGN that exist on this machine (a
# module with no sources makes no target).
function(qf_existing_libs out)
  set(libs)
  foreach(lib ${ARGN})
    if(TARGET ${lib} OR lib MATCHES "::")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# qf_library(NAME DIR [LIBS...]): a static library of every .cpp under DIR.
# Sources are globbed so adding a class is adding its two files.
function(qf_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  qf_existing_libs(libs ${ARGN})
  target_link_libraries(${name} PUBLIC ${libs} Threads::Threads)
endfunction()

# qf_test(NAME DIR [LIBS...]): a GoogleTest executable of every .cpp under DIR.
function(qf_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  qf_existing_libs(libs ${ARGN})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;QF_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# qf_bench(NAME DIR [LIBS...]): a Google Benchmark executable.
function(qf_bench name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  qf_existing_libs(libs ${ARGN})
  target_link_libraries(${name} PRIVATE ${libs} benchmark::benchmark benchmark::benchmark_main)
endfunction()
