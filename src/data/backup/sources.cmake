# Backup: the backup document and its codec, the collection tables as a whole, and the backup
# repository that writes, inspects and restores archives of them with their photos.
list(APPEND CARTAVO_DATA_SOURCES
  backup/BackupJson.cpp
  backup/BackupJsonCodec.cpp
  backup/BackupRepositoryImpl.cpp
  backup/BackupRows.cpp
  backup/BackupRowsJson.cpp
  backup/DatabaseBackupTables.cpp
  backup/OwnedJson.cpp
  backup/RestoredPhotos.cpp
  backup/ScanJson.cpp
  backup/ValueJson.cpp
  backup/local/BackupDao.cpp)
