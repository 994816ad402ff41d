# Game identification: the port through which marketplace titles of a barcode reach the
# recognition.
list(APPEND CARTAVO_DATA_SOURCES
  recognition/barcode/BarcodeTitleLookup.cpp)
