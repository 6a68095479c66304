# Shared by the address tool's benchmarks (sourced):
#   plain_sheet COUNT FILE     a plain sheet of COUNT distinct people, as a
#                              spreadsheet export would hold them
#   imported_sources TOOL SHEET DIR COUNT
#                              the entry files TOOL imports from SHEET into
#                              DIR, checked to be COUNT (the peers' input)
plain_sheet() {
  awk -v n="$1" 'BEGIN {
    srand(7); printf "Name,Street,City,State,Zip,Country\r\n"
    for (i = 0; i < n; i++) {
      s = ""; for (k = 0; k < 6; k++) s = s substr("ABCDEFGHIJKLMNOPQRSTUVWXYZ", int(rand() * 26) + 1, 1)
      printf "\"Person %d %s\",\"%d Long Street\",Springfield,IL,%05d,USA\r\n", i, s, i, i % 99999 }
  }' > "$2"
}

imported_sources() {
  local tool="$1" sheet="$2" dir="$3" count="$4" files
  rm -rf -- "$dir"; mkdir "$dir"
  "$tool" import "$sheet" --dir "$dir" --home-country US >/dev/null
  files=$(find "$dir" -type f | wc -l)
  [[ $files -eq $count ]] || { echo "import wrote $files files, not $count" >&2; exit 1; }
}
