# The scanner's cameras: a folder of JPEG files (the development and test camera) and a real
# camera through Qt Multimedia, with its preview frames for the image provider. What needs Qt
# Multimedia is the module cartavo_qtcamera, loaded the first time a camera is looked for
# (QtCameraModule), so that the program does not link it; the module links no layer of the
# program, whose globals (the log, the current task) would exist twice.
find_package(Qt6 REQUIRED COMPONENTS Multimedia Quick)
list(APPEND CARTAVO_PLATFORM_SOURCES
  camera/CameraDiscovery.cpp
  camera/CameraPreviewProvider.cpp
  camera/CameraPreviews.cpp
  camera/CaptureRotation.cpp
  camera/FolderCaptureSession.cpp
  camera/QtCameraModule.cpp
  camera/QtCaptureSession.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS Qt6::Quick)
cartavo_add_module(cartavo_qtcamera
  SOURCES
    "${CMAKE_CURRENT_LIST_DIR}/qtcamera/QtCameraControls.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/qtcamera/QtMultimediaBackend.cpp"
  LIBS Qt6::Multimedia)
target_include_directories(cartavo_qtcamera PRIVATE "${PROJECT_SOURCE_DIR}/src")
