# Owned items: their table, their daily value history and its day numbers, the owned repository
# and the links the scan repository keeps through it.
list(APPEND CARTAVO_DATA_SOURCES
  own/local/EpochDay.cpp
  own/local/OwnedItemDao.cpp
  own/local/OwnedItemEntity.cpp
  own/local/OwnedItemRows.cpp
  own/local/OwnedValueEntity.cpp
  own/OwnedItemLinks.cpp
  own/OwnedRepositoryImpl.cpp)
