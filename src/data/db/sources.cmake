# The SQLite layer: connections, statements, nesting transactions and change streams.
find_package(SQLite3 REQUIRED)
list(APPEND CARTAVO_DATA_SOURCES
  db/Connection.cpp
  db/Database.cpp
  db/DatabaseErrors.cpp
  db/Statement.cpp
  db/TableChanges.cpp
  db/TableInfo.cpp)
list(APPEND CARTAVO_DATA_LIBS SQLite::SQLite3)
