# Fuzz targets: name, then the libraries the target links.
# Each target is fuzz/<name>.cpp; seeds live in fuzz/corpus/<name>/.
set(FAIRHAVEN_FUZZ_TARGETS
  fuzz_byte_stream
  fuzz_checksummed_file
  fuzz_uncompress
  fuzz_zip_index
  fuzz_png
  fuzz_jpeg
  fuzz_pvr
  fuzz_ogg
  fuzz_level
  fuzz_road
  fuzz_player_list
  fuzz_player_data
  fuzz_script_tables
  fuzz_font_script
)
