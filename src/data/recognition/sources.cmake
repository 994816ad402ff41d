# Game identification: label codes, retail barcodes (the GTIN rules and the reader's port), the
# port of the on-device text reader and the holder of the on-device model engine.
list(APPEND CARTAVO_DATA_SOURCES
  recognition/LabelCodeParser.cpp
  recognition/barcode/BarcodeSymbol.cpp
  recognition/barcode/BarcodeTitleLookup.cpp
  recognition/barcode/Gtin.cpp)
