find_package(PNG REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
list(APPEND CARTAVO_PLATFORM_SOURCES
  image/AreaResampler.cpp
  image/DesktopImageNormalizer.cpp
  image/ExifOrientation.cpp
  image/JpegCodec.cpp
  image/PngDecoder.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS PNG::PNG PkgConfig::TURBOJPEG)
# The scaler's inner loops are worth vectorising, which -O2 of this compiler does not do.
set_source_files_properties(image/AreaResampler.cpp PROPERTIES COMPILE_OPTIONS
                            "$<$<NOT:$<CONFIG:Debug>>:-O3>")
