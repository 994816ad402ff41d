# The device's app actions: this build's identity and version, and links handed to the browser.
list(APPEND CARTAVO_PLATFORM_SOURCES
  apps/DesktopAppActions.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS Qt6::Gui)
