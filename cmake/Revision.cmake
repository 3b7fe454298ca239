# The build's revision id, shown in the engine banner: the commit the tree was built from,
# or forty zeros outside a git checkout.
find_package(Git QUIET)
set(TV_REVISION "0000000000000000000000000000000000000000")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
                  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                  OUTPUT_VARIABLE tv_git_head OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE tv_git_result ERROR_QUIET)
  if(tv_git_result EQUAL 0 AND tv_git_head MATCHES "^[0-9a-f]+$")
    string(LENGTH "${tv_git_head}" tv_git_len)
    if(tv_git_len EQUAL 40)
      set(TV_REVISION "${tv_git_head}")
    endif()
  endif()
endif()
set(TV_REVISION_SOURCE ${CMAKE_BINARY_DIR}/generated/build_revision.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_revision.cpp.in ${TV_REVISION_SOURCE} @ONLY)
