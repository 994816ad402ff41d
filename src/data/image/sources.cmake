list(APPEND CARTAVO_DATA_SOURCES
  image/FolderImageFileStore.cpp
  image/ImageSizing.cpp
  image/PhotoName.cpp
  image/ScanPhotoStore.cpp)
