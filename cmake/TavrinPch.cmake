# Precompiled headers: the Qt and standard headers nearly every file includes, parsed once per target
# instead of once per file. Only for a build without a compiler launcher (a fresh checkout, as CI builds
# it): a compiler cache serves a rebuild faster, and it caches nothing that uses a precompiled header.
# -DTAVRIN_PCH=ON/OFF decides it either way.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_tavrin_pch_default OFF)
else()
  set(_tavrin_pch_default ON)
endif()
option(TAVRIN_PCH "Precompile the common Qt and standard headers" ${_tavrin_pch_default})

set(TAVRIN_PCH_STANDARD <algorithm> <array> <cmath> <functional> <memory> <optional> <vector>)
set(TAVRIN_PCH_QT <QImage> <QString> <QObject> <QPainter> <QWidget>)

# tavrin_precompile(TARGET [QT] [BENCH] [REUSE_FROM other]): the standard headers, the Qt ones (QT) and
# Google Benchmark's (BENCH); or those another target made, when the two compile with the same defines
# and flags (a header made under other flags is not used, with a warning). The test programs have none:
# with GoogleTest's headers the file grows past 200 MB, and loading it costs a test file as much system
# time as it saves parsing.
function(tavrin_precompile target)
  if(NOT TAVRIN_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "QT;BENCH" "REUSE_FROM" "" ${ARGN})
  if(ARG_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_FROM})
    return()
  endif()
  set(headers ${TAVRIN_PCH_STANDARD})
  if(ARG_QT)
    list(APPEND headers ${TAVRIN_PCH_QT})
  endif()
  if(ARG_BENCH)
    list(APPEND headers <benchmark/benchmark.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
