# cmake -DFILE=NAME.COM -DLIMIT=BYTES -P report_size.cmake: prints the size of
# a .COM or .exe file and, unless LIMIT is -, the size it must keep within: a
# larger file fails the build.
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
if("${LIMIT}" STREQUAL "-")
  message(STATUS "${name}: ${size} bytes")
elseif(size GREATER LIMIT)
  message(FATAL_ERROR "${name}: ${size} bytes, over its limit of ${LIMIT}")
else()
  message(STATUS "${name}: ${size} bytes (limit ${LIMIT})")
endif()
