# Network availability: a watch of the kernel's default route over rtnetlink.
list(APPEND CARTAVO_PLATFORM_SOURCES
  network/DesktopNetworkMonitor.cpp
  network/RouteTable.cpp)
