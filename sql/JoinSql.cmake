# Writes OUTPUT: the SQL files under ROOT named in FILES (separated by "|"), joined in that order into
# one script that a host runs once on its database (sqlite3 FILE < OUTPUT, psql -f OUTPUT); with
# TRANSACTION true, between BEGIN and COMMIT.
string(REPLACE "|" ";" files "${FILES}")
set(body "-- Generated from the files under sql/ at build time; edit those files instead.\n")
if(TRANSACTION)
    string(APPEND body "\nBEGIN;\n")
endif()
foreach(file IN LISTS files)
    file(READ "${ROOT}/${file}" text)
    string(APPEND body "\n-- ${file}\n${text}")
endforeach()
if(TRANSACTION)
    string(APPEND body "\nCOMMIT;\n")
endif()
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
