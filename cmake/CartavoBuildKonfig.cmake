# The values fixed when the app is built. Keys and the backend project are secrets of a
# deployment: pass them on the cmake command line (or a preset of your own), never commit them.
set(_konfig_texts GEMINI_API_KEY OPENROUTER_API_KEY OPENVLM_BASE_URL PRICECHARTING_API_KEY
                  EBAY_APP_ID EBAY_CERT_ID FIREBASE_PROJECT_ID FIREBASE_WEB_API_KEY)
set(_konfig_switches HTTP_LOGGING DEBUG_LOGGING CAN_CHOOSE_RECOGNITION)

foreach(name IN LISTS _konfig_texts)
  set(${name} "" CACHE STRING "Build setting ${name}")
  # C++ string literal: escape backslashes and quotes, keep it on one line.
  string(REPLACE "\\" "\\\\" _value "${${name}}")
  string(REPLACE "\"" "\\\"" _value "${_value}")
  string(REGEX REPLACE "[\r\n]" "" _value "${_value}")
  set(KONFIG_${name} "\"${_value}\"")
endforeach()
foreach(name IN LISTS _konfig_switches)
  option(${name} "Build switch ${name}" OFF)
  if(${name})
    set(KONFIG_${name} true)
  else()
    set(KONFIG_${name} false)
  endif()
endforeach()

# The build code identifies this build in the maker's apps list, which compares it as a number:
# it must be a plain integer, so a stray text can never read as 0 and demand an update.
set(BUILD_CODE "1" CACHE STRING "Build setting BUILD_CODE: the integer build number")
if(NOT BUILD_CODE MATCHES "^[+-]?[0-9]+$" OR BUILD_CODE GREATER 2147483647
   OR BUILD_CODE LESS -2147483648)
  message(FATAL_ERROR "BUILD_CODE must be a 32-bit integer, got '${BUILD_CODE}'")
endif()
math(EXPR KONFIG_BUILD_CODE "${BUILD_CODE}")
set(KONFIG_VERSION_NAME "\"${PROJECT_VERSION}\"")

set(CARTAVO_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${PROJECT_SOURCE_DIR}/src/BuildKonfig.h.in" "${CARTAVO_GENERATED_DIR}/BuildKonfig.h" @ONLY)
