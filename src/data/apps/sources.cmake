# The maker's apps document: its reader, the link rule and the repository that fetches it.
list(APPEND CARTAVO_DATA_SOURCES
  apps/AppsListJson.cpp
  apps/RemoteHalvexApps.cpp)
