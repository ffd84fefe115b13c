# Writes the manifest the game checks each datafile against before loading it: one line per
# datafile, "<path below the data folder> <size in bytes> <SHA-256>".
# Usage: cmake -DDATA_DIR=... -DFILES=a.dat,b/c.dat -DOUTPUT=... -P write_datafile_sums.cmake
string(REPLACE "," ";" files "${FILES}")
set(text "")
foreach(name ${files})
  file(SIZE ${DATA_DIR}/${name} size)
  file(SHA256 ${DATA_DIR}/${name} digest)
  string(APPEND text "${name} ${size} ${digest}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
