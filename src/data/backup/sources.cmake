list(APPEND CARTAVO_DATA_SOURCES
  backup/BackupJson.cpp
  backup/BackupJsonCodec.cpp
  backup/OwnedJson.cpp
  backup/ScanJson.cpp
  backup/ValueJson.cpp)
