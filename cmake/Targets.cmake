# Sets `variable` to the sources that lie directly in the given folders.
function(velto_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# velto_library(name STATIC|OBJECT|MODULE FOLDERS folder... [USES target...] [PRIVATELY target...])
function(velto_library name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;USES;PRIVATELY")
    velto_sources(sources ${arg_FOLDERS})
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATELY})
endfunction()

# For a static library that defines what other libraries call without naming it: a platform, or the dialogs.
# A program gets all of it, so the order of the libraries does not matter to the linker.
function(velto_link_whole name)
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}>)
endfunction()

# velto_tests(name FOLDERS folder... USES target... [PROPERTIES name value...])
# One GoogleTest program, each of its tests known to CTest.
function(velto_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;PROPERTIES")
    velto_sources(sources ${arg_FOLDERS})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES} GTest::gmock_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${arg_PROPERTIES})
endfunction()
