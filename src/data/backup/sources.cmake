# Backup: the backup document and its codec, and whole-table access for backup and restore.
list(APPEND CARTAVO_DATA_SOURCES
  backup/BackupJson.cpp
  backup/BackupJsonCodec.cpp
  backup/OwnedJson.cpp
  backup/ScanJson.cpp
  backup/ValueJson.cpp
  backup/local/BackupDao.cpp)
