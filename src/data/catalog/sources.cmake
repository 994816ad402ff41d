# The game catalog: the read-only catalog file and its queries, title keys, the title search's
# rules, the platform and region vocabulary, and the catalog repository.
list(APPEND CARTAVO_DATA_SOURCES
  catalog/CatalogDataSource.cpp
  catalog/CatalogLegacyPlatforms.cpp
  catalog/CatalogLookup.cpp
  catalog/CatalogStatements.cpp
  catalog/CatalogTitleNormalizer.cpp
  catalog/CatalogWordIndex.cpp
  catalog/GameCatalogRepositoryImpl.cpp
  catalog/IgdbMatchCheck.cpp
  catalog/IgdbPlatforms.cpp
  catalog/PlatformAlias.cpp
  catalog/ShippedCatalog.cpp
  catalog/TitleText.cpp)
list(APPEND CARTAVO_DATA_LIBS SQLite::SQLite3)
