# On-device reading for the recognition: barcodes with zbar, text with Tesseract 5 (English),
# both over photos decoded to brightness with the photo normaliser's codecs (image/).
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract>=5)
pkg_check_modules(LEPTONICA REQUIRED IMPORTED_TARGET lept)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
list(APPEND CARTAVO_PLATFORM_SOURCES
  recognition/GrayImageDecoder.cpp
  recognition/barcode/ZbarBarcodeReader.cpp
  recognition/ocr/TesseractEngines.cpp
  recognition/ocr/TesseractTextRecognizer.cpp)
list(APPEND CARTAVO_PLATFORM_LIBS PkgConfig::TESSERACT PkgConfig::LEPTONICA PkgConfig::ZBAR
  ${CMAKE_DL_LIBS})
