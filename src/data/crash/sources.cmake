# The crash-report bridge between the core and the host, and the core's crash reporter.
list(APPEND CARTAVO_DATA_SOURCES
  crash/BridgedCrashReporter.cpp
  crash/FatalErrorHook.cpp)
