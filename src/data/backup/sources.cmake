# Backup: whole-table access for backup and restore.
list(APPEND CARTAVO_DATA_SOURCES
  backup/local/BackupDao.cpp)
