# Facts about the device: its locale, its system and whether it has a camera.
list(APPEND CARTAVO_PLATFORM_SOURCES
  device/DesktopDeviceLocale.cpp
  device/DeviceCamera.cpp
  device/DesktopPlatform.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS Qt6::Core)
