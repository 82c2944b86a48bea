# The browser build (CMake preset "web", configured through emcmake): the same
# engine, game and app, compiled to WebAssembly against libraries built from
# Debian's source packages (web/build-libraries.sh, whose folder is given as
# CMAKE_PREFIX_PATH), and a site folder to serve (build-web/site).
# Without threads the frame loop makes the pictures, a slice of each frame, and
# any host can serve the page; threads need it cross-origin isolated (docs/web.md).
option(LM_WEB_THREADS "Make pictures on worker threads (needs a cross-origin isolated page)" OFF)

# Only the libraries' folder is searched, never the host's.
set(CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(LM_WEB_COMPILE_OPTIONS -fexceptions "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/web_compat.hpp")
if(LM_WEB_THREADS)
  list(APPEND LM_WEB_COMPILE_OPTIONS -pthread)
  add_link_options(-pthread)
endif()
add_compile_options(${LM_WEB_COMPILE_OPTIONS})
# Deprecated there, but the only coroutines libc++ 13 has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_link_options(-fexceptions)
# harfbuzz's CMake files name Threads::Threads.
find_package(Threads REQUIRED)

# The link flags of every program of the page: the game, and the bare SDL
# program it is measured beside (bench/web).
function(lm_web_link_options target)
  # SDL's audio calls these JS helpers, which only emscripten's own SDL port
  # would pull in (given in a file: the names begin with a dollar sign).
  file(WRITE ${CMAKE_BINARY_DIR}/library-functions.json "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
  # ASYNCIFY lets the program wait for the browser where it pauses: the frame's
  # pause and the storage's read back. Both are reached through direct calls
  # and the calls that may throw (invoke_*), never through a pointer, so calls
  # through pointers are not made resumable: a sixth off the compressed wasm.
  # SDL is told never to pause by itself (app/main.cpp), as it would inside
  # the renderer's presenting, reached through pointers.
  file(WRITE ${CMAKE_BINARY_DIR}/asyncify-imports.json "[\"invoke_*\"]\n")
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sASYNCIFY_IMPORTS=@${CMAKE_BINARY_DIR}/asyncify-imports.json
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web,worker -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  if(LM_WEB_THREADS)
    # Growing memory shared with workers slows the page's JS reads of it a
    # little; the game's own code, all in wasm, is not affected.
    target_link_options(${target} PRIVATE -sPTHREAD_POOL_SIZE=4 -Wno-pthreads-mem-growth)
  endif()
endfunction()

function(lm_web_site target)
  set(site ${CMAKE_BINARY_DIR}/site)
  lm_web_link_options(${target})
  target_link_options(${target} PRIVATE
    "SHELL:--pre-js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page/page.js"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content")
  set_target_properties(${target} PROPERTIES
    LINK_DEPENDS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page/page.js;${CMAKE_BINARY_DIR}/content.stamp")
  # The content folder as the page loads it: the scenes, pictures and sounds,
  # and the packaged font, found there without fontconfig.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  list(FILTER content EXCLUDE REGEX "__pycache__")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/content.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/content/__pycache__
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/content/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${LM_PACKAGED_FONT} ${CMAKE_BINARY_DIR}/content/fonts/bold.ttf
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content.stamp
    DEPENDS ${content} ${LM_PACKAGED_FONT} COMMENT "Gathering the content the page loads")
  add_custom_target(web-content DEPENDS ${CMAKE_BINARY_DIR}/content.stamp)
  if(TARGET packaged-font)
    add_dependencies(web-content packaged-font)  # cut once, not by both
  endif()
  add_dependencies(${target} web-content)
  set(outputs $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}>/${target}.wasm
              $<TARGET_FILE_DIR:${target}>/${target}.data)
  if(LM_WEB_THREADS)
    list(APPEND outputs $<TARGET_FILE_DIR:${target}>/${target}.worker.js)
  else()
    # A threaded build's worker script, left from an earlier build, is not the site's.
    set(drop_worker_script COMMAND ${CMAKE_COMMAND} -E rm -f ${site}/${target}.worker.js)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    ${drop_worker_script}
    COMMAND ${CMAKE_COMMAND} -E copy ${outputs} ${site}
    COMMENT "Writing the site to ${site}")
  # The page, its icons, manifest and service worker, written after every
  # build (in a moment), so a change to the page needs no new link.
  add_custom_target(${target}-app-shell ALL
    COMMAND python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app_shell.py
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page ${CMAKE_SOURCE_DIR}/content ${site}
    COMMENT "Completing the site as an offline web app")
  add_dependencies(${target}-app-shell ${target})
endfunction()

# The libraries are built static, and their CMake files name the static
# targets apart ("SDL2_image::SDL2_image-static"): the usual names lead there.
function(lm_web_library_targets)
  foreach(name SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${name}::${name} AND TARGET ${name}::${name}-static)
      add_library(${name}::${name} INTERFACE IMPORTED)
      target_link_libraries(${name}::${name} INTERFACE ${name}::${name}-static)
    endif()
  endforeach()
endfunction()
