# The desktop crash recorder (a local file) and the host's side of the crash-report bridge.
list(APPEND CARTAVO_PLATFORM_SOURCES
  crash/HostFirebaseBridge.cpp
  crash/LocalCrashLog.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS Qt6::Core)
