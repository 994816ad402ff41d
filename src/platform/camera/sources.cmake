list(APPEND CARTAVO_PLATFORM_SOURCES
  camera/FolderCaptureSession.cpp)
