# Owned items: their table, their daily value history and its day numbers.
list(APPEND CARTAVO_DATA_SOURCES
  own/local/EpochDay.cpp
  own/local/OwnedItemDao.cpp
  own/local/OwnedItemEntity.cpp
  own/local/OwnedItemRows.cpp
  own/local/OwnedValueEntity.cpp)
