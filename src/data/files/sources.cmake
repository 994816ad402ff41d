list(APPEND CARTAVO_DATA_SOURCES
  files/DesktopExportFolder.cpp
  files/DesktopLocalFile.cpp)
