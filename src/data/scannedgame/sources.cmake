# Scans: the collection's database with its schema and migrations, the scan table and the
# alternatives kept beside each scan, and the scan repository.
list(APPEND CARTAVO_DATA_SOURCES
  scannedgame/local/AppDatabase.cpp
  scannedgame/local/AppDatabaseOpening.cpp
  scannedgame/local/AppSchema.cpp
  scannedgame/local/Migrations.cpp
  scannedgame/local/ScannedGameDao.cpp
  scannedgame/local/ScannedGameEntity.cpp
  scannedgame/local/ScannedGameRows.cpp
  scannedgame/mapper/AlternativeRecord.cpp
  scannedgame/ScannedGameRepositoryImpl.cpp)
