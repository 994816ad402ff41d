list(APPEND CARTAVO_DATA_SOURCES
  settings/IdList.cpp
  settings/InMemoryKeyValueStore.cpp
  settings/KeyValueStore.cpp
  settings/SettingsRepositoryImpl.cpp)
