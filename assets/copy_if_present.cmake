# cmake -DSOURCE=<file> -DDESTINATION=<file> -P copy_if_present.cmake
# Copies SOURCE when it exists; otherwise removes DESTINATION, so that a deleted optional
# file does not linger in the build.
if(EXISTS "${SOURCE}")
    file(COPY_FILE "${SOURCE}" "${DESTINATION}" ONLY_IF_DIFFERENT)
else()
    file(REMOVE "${DESTINATION}")
endif()
