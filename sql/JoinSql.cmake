# Writes OUTPUT: the SQL files under ROOT named in FILES (separated by "|"), joined in that order into
# one script that a host runs once on an empty database (sqlite3 FILE < OUTPUT, psql -f OUTPUT).
string(REPLACE "|" ";" files "${FILES}")
set(body "-- Generated from the files under sql/ at build time; edit those files instead.\n")
foreach(file IN LISTS files)
    file(READ "${ROOT}/${file}" text)
    string(APPEND body "\n-- ${file}\n${text}")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
