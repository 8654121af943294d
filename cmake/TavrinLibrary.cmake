# tavrin_library(NAME [DEPS ...] [PRIVATE_DEPS ...])
# One static library per source folder, made from every .cpp/.h in it. A folder that has no sources yet
# becomes an interface library, so the layers above can already name it.
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # The pixel library is below the widgets, the image library's flags are the effect module's alone,
    # and every other layer compiles as the platform does.
    if(name STREQUAL "tavrin_pixels")
      tavrin_precompile(${name})
    elseif(name STREQUAL "tavrin_platform" OR ARG_PRIVATE_DEPS MATCHES "PkgConfig::MW")
      tavrin_precompile(${name} QT)
    else()
      tavrin_precompile(${name} REUSE_FROM tavrin_platform)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
