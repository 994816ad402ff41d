list(APPEND CARTAVO_DATA_SOURCES
  lot/AwaitingPriceRepositoryImpl.cpp
  lot/LotRepositoryImpl.cpp
  lot/ValueRefreshLogImpl.cpp)
