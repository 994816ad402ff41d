# The session's service keys: the fetch loop with its retry ladder over an ApiKeyFetcher.
list(APPEND CARTAVO_DATA_SOURCES
  keys/SessionApiKeyRepository.cpp)
