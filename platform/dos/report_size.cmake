# cmake -DFILE=NAME.COM -DLIMIT=BYTES -P report_size.cmake: prints the size of
# a .COM file and, unless LIMIT is -, the size it should keep within.
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
if("${LIMIT}" STREQUAL "-")
  message(STATUS "${name}: ${size} bytes")
else()
  message(STATUS "${name}: ${size} bytes (target ${LIMIT})")
endif()
