# Refuses a library's include of a folder its link line does not allow.
#
#   cmake -DLIBRARY=<name> -DSOURCE_DIR=<root> -DDIR=<folder> -DALLOWED=<folder;...>
#         -DSTAMP=<file> -P check_includes.cmake
#
# Every quoted include in DIR's .cpp and .h files whose path starts with a
# folder of the source tree must start with DIR or one of ALLOWED; includes of
# anything else (third-party headers, <...> includes) pass. A header-only
# include counts the same as one that links: a layer that may not call a
# folder may not read its headers either. STAMP is written when all pass.
cmake_minimum_required(VERSION 3.25)

file(GLOB roots LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(tree_folders "")
foreach(r ${roots})
  if(IS_DIRECTORY ${SOURCE_DIR}/${r} AND NOT r MATCHES "^(build|\\.)")
    list(APPEND tree_folders ${r})
  endif()
endforeach()

file(GLOB_RECURSE files ${SOURCE_DIR}/${DIR}/*.cpp ${SOURCE_DIR}/${DIR}/*.h)
set(refused "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
    string(REGEX MATCH "^[^/]+" top "${path}")
    if(NOT top IN_LIST tree_folders)
      continue()
    endif()
    set(ok FALSE)
    foreach(a ${DIR} ${ALLOWED})
      string(FIND "${path}" "${a}/" at)
      if(at EQUAL 0)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(APPEND refused "  ${rel}: #include \"${path}\"\n")
    endif()
  endforeach()
endforeach()

if(refused)
  set(allowed_text "")
  foreach(a ${DIR} ${ALLOWED})
    string(APPEND allowed_text " ${a}/")
  endforeach()
  message(FATAL_ERROR "${LIBRARY} includes a folder its link line does not allow "
    "(it may include only${allowed_text}):\n${refused}"
    "Include only what the link line allows, or add the folder's library to ${LIBRARY}'s line in CMakeLists.txt.")
endif()
file(WRITE ${STAMP} "")
