# The scanner's cameras: a folder of JPEG files (the development and test camera) and a real
# camera through Qt Multimedia, with its preview frames for the image provider.
find_package(Qt6 REQUIRED COMPONENTS Multimedia Quick)
list(APPEND CARTAVO_PLATFORM_SOURCES
  camera/CameraDiscovery.cpp
  camera/CameraPreviewProvider.cpp
  camera/CameraPreviews.cpp
  camera/CaptureRotation.cpp
  camera/FolderCaptureSession.cpp
  camera/QtCameraControls.cpp
  camera/QtCaptureSession.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS Qt6::Multimedia Qt6::Quick)
