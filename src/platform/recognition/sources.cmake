# On-device reading for the recognition: barcodes with zbar, text with Tesseract 5 (English),
# both over photos decoded to brightness with the photo normaliser's codecs (image/). The pixel
# work is a module of its own, loaded on the first reading, so that the program does not load
# Tesseract, Leptonica and zbar at start; it links none of the program's layers.
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract>=5)
pkg_check_modules(LEPTONICA REQUIRED IMPORTED_TARGET lept)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
cartavo_add_module(cartavo_readers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/readers/LabelReading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readers/PassThreads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readers/PixelReadersModule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readers/ReadLines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readers/TesseractEngines.cpp
  LIBS PkgConfig::TESSERACT PkgConfig::LEPTONICA PkgConfig::ZBAR ${CMAKE_DL_LIBS})
target_include_directories(cartavo_readers PRIVATE "${PROJECT_SOURCE_DIR}/src")
list(APPEND CARTAVO_PLATFORM_SOURCES
  recognition/GrayImageDecoder.cpp
  recognition/PixelReadersLoader.cpp
  recognition/barcode/ZbarBarcodeReader.cpp
  recognition/ocr/TesseractTextRecognizer.cpp)
