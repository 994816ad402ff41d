list(APPEND CARTAVO_DATA_SOURCES
  settings/InMemoryKeyValueStore.cpp
  settings/KeyValueStore.cpp)
