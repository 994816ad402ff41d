# One static library a layer. Each layer names the layers it uses, and only those allowed here
# link: the layering is enforced by the link graph (and scripts/check-layers checks the includes).
set(CARTAVO_ALLOWED_util "")
set(CARTAVO_ALLOWED_domain_model util)
set(CARTAVO_ALLOWED_domain domain_model util)
set(CARTAVO_ALLOWED_i18n domain domain_model util)
set(CARTAVO_ALLOWED_data domain domain_model i18n util)
set(CARTAVO_ALLOWED_platform data domain domain_model i18n util)
set(CARTAVO_ALLOWED_presentation domain domain_model i18n util)
set(CARTAVO_ALLOWED_di platform presentation data domain domain_model i18n util)
# The rooms outside src/ that use the layers: the host reaches the program only through the
# composition root; each tool names what it needs.
set(CARTAVO_ALLOWED_host di)
set(CARTAVO_ALLOWED_catalogbuilder data domain_model util)
set(CARTAVO_ALLOWED_photoscore platform data domain_model util)

# cartavo_use_layers(<target> <room> <layers>...): links the layers a layer or a room outside
# src/ (host, a tool) uses, each of which its row of the table must allow.
function(cartavo_use_layers target room)
  if(NOT DEFINED CARTAVO_ALLOWED_${room})
    message(FATAL_ERROR "unknown layer or room '${room}'")
  endif()
  foreach(used IN LISTS ARGN)
    if(NOT used IN_LIST CARTAVO_ALLOWED_${room})
      message(FATAL_ERROR "'${room}' may not use '${used}' (allowed: ${CARTAVO_ALLOWED_${room}})")
    endif()
    target_link_libraries(${target} PUBLIC cartavo_${used})
  endforeach()
endfunction()

# cartavo_add_layer(<layer> SOURCES ... [USES <layers>...] [LIBS <outside libraries>...])
function(cartavo_add_layer layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;LIBS" ${ARGN})
  add_library(cartavo_${layer} STATIC ${ARG_SOURCES})
  target_include_directories(cartavo_${layer} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(cartavo_${layer} PRIVATE cartavo_flags)
  cartavo_use_layers(cartavo_${layer} ${layer} ${ARG_USES})
  target_link_libraries(cartavo_${layer} PUBLIC ${ARG_LIBS})
endfunction()

# cartavo_add_module(<name> SOURCES ... [LIBS ...]): a module the program loads on first use
# (util::SharedLibrary::openModule("<name>")), so that the large libraries it links cost nothing
# at start. Only symbols marked visible leave it; it is built with the program, into the build's
# module folder, which the program finds as ../modules beside it and tests through the variable
# CARTAVO_MODULE_DIR (cartavo_add_test sets it). Each module carries the id of its build, and the
# program uses only modules of its own: CARTAVO_BUILD_ID, made once per build folder. BUILD_ID
# gives another (for a test of a module from another build).
set(CARTAVO_MODULE_DIR "${CMAKE_BINARY_DIR}/modules")
if(NOT CARTAVO_BUILD_ID)
  string(RANDOM LENGTH 16 ALPHABET "0123456789abcdef" _build_id)
  set(CARTAVO_BUILD_ID "${_build_id}" CACHE INTERNAL "The id the program and its modules share")
endif()
function(cartavo_add_module name)
  cmake_parse_arguments(ARG "" "BUILD_ID" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_BUILD_ID)
    set(ARG_BUILD_ID "${CARTAVO_BUILD_ID}")
  endif()
  add_library(${name} MODULE ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/src/util/ModuleBuildId.cpp")
  target_link_libraries(${name} PRIVATE cartavo_flags ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE "CARTAVO_BUILD_ID=\"${ARG_BUILD_ID}\"")
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${CARTAVO_MODULE_DIR}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# cartavo_add_test(<name> LABEL <label> SOURCES ... LIBS ... [ENVIRONMENT VAR=VALUE...]): one
# GoogleTest program, each test case its own CTest test with the layer's label, the modules'
# folder (CARTAVO_MODULE_DIR) and the environment given.
function(cartavo_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cartavo_flags ${ARG_LIBS} GTest::gmock GTest::gtest)
  # The modules' folder as a modification: a value with ';' would not pass through the discovery.
  set(_properties LABELS "${ARG_LABEL}"
    ENVIRONMENT_MODIFICATION "CARTAVO_MODULE_DIR=set:${CARTAVO_MODULE_DIR}")
  if(ARG_ENVIRONMENT)
    list(APPEND _properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} PROPERTIES ${_properties} DISCOVERY_TIMEOUT 120)
endfunction()

# cartavo_add_fuzzer(<name> <sources>...): one libFuzzer program; its sources are instrumented by
# the sanitizers of the "fuzz" preset (fuzzer-no-link among them).
function(cartavo_add_fuzzer name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE cartavo_flags)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
