# Compiler settings shared by every target: warnings are errors, ccache and mold when present.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Paths inside the checkout are hashed relative to it, so two checkouts (or a fresh clone)
  # share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
                                  "${CCACHE_PROGRAM}")
endif()
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(KHANPURA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KHANPURA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# What every test runs with: no display, no sound card.
set(KHANPURA_TEST_ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
if(KHANPURA_SANITIZE)
  # The software GL driver is loaded and unloaded with each context; what it keeps for the
  # process would be reported as leaked from an unknown place once it is gone. Loaded from the
  # start it stays, and the leak checker sees its memory as held.
  find_file(KHANPURA_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri
            /usr/lib/x86_64-linux-gnu/dri NO_DEFAULT_PATH)
  if(KHANPURA_GL_DRIVER)
    list(APPEND KHANPURA_TEST_ENV "LD_PRELOAD=${KHANPURA_GL_DRIVER}")
  endif()
endif()
