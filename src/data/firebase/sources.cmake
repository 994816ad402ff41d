# The backend session and the key document: anonymous sign-up, token refresh, document read.
list(APPEND CARTAVO_DATA_SOURCES
  firebase/FirebaseApiKeyFetcher.cpp
  firebase/FirebaseConfig.cpp
  firebase/FirebaseReplies.cpp
  firebase/SettingsFirebaseSessionStore.cpp)
