# Every target of ours is built warning-clean with these.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g -DNDEBUG")
