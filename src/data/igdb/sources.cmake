# IGDB: the addresses of its cover and screenshot images.
list(APPEND CARTAVO_DATA_SOURCES
  igdb/IgdbImageUrl.cpp)
