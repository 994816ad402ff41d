# Facts about the device: its locale and its system.
list(APPEND CARTAVO_PLATFORM_SOURCES
  device/DesktopDeviceLocale.cpp
  device/DesktopPlatform.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS Qt6::Core)
