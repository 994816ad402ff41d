find_package(PNG REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
list(APPEND CARTAVO_PLATFORM_SOURCES
  image/AreaResampler.cpp
  image/DesktopImageNormalizer.cpp
  image/ExifOrientation.cpp
  image/JpegCodec.cpp
  image/PngDecoder.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS PNG::PNG PkgConfig::TURBOJPEG)
