# Compiler settings shared by every target of the project.
#
# kx52_codegen: how code is compiled, for the project's targets and for
# third-party code built with them (GoogleTest in the cross builds).
# kx52_options: that plus the warnings, errors in the project's own code.
#
# The host executes exactly the bytes we write, and the Windows program is
# compared with the Linux runner byte for byte, so every build must compute
# the same bits: IEEE doubles rounded per operation (SSE2 on 32-bit x86 too),
# no fused multiply-add, no fast-math.
add_library(kx52_codegen INTERFACE)
target_compile_options(kx52_codegen INTERFACE -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  target_compile_options(kx52_codegen INTERFACE -msse2 -mfpmath=sse)
endif()

if(WIN32)
  # Unicode everywhere; a self-contained executable the user drops beside the host.
  target_compile_definitions(kx52_codegen INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
  target_link_options(kx52_codegen INTERFACE -static -static-libgcc -static-libstdc++)
endif()

add_library(kx52_options INTERFACE)
target_link_libraries(kx52_options INTERFACE kx52_codegen)
target_compile_options(kx52_options INTERFACE -Wall -Wextra)
if(KX52_WERROR)
  target_compile_options(kx52_options INTERFACE -Werror)
endif()
# GCC 12 reports -Wrestrict inside std::basic_string's insert wherever
# "literal" + std::string is inlined at -O3 (the Release presets): a known
# false positive of that compiler's library, not a fault of the code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kx52_options INTERFACE -Wno-restrict)
endif()

if(KX52_SANITIZE)
  target_compile_options(kx52_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(kx52_options INTERFACE -fsanitize=address,undefined)
endif()
if(KX52_FUZZ)
  # Library code is instrumented for coverage; the fuzz targets add -fsanitize=fuzzer themselves.
  # UBSan must stop at the first report, or libFuzzer never sees it as a crash.
  set(KX52_FUZZ_SANITIZERS "address,undefined" CACHE STRING "The sanitizers of the fuzz build")
  # Standard library code left without coverage instrumentation (see the file).
  set(KX52_COVERAGE_IGNORE ${PROJECT_SOURCE_DIR}/fuzz/coverage-ignore.txt)
  target_compile_options(kx52_options INTERFACE -fsanitize=fuzzer-no-link,${KX52_FUZZ_SANITIZERS}
    -fno-sanitize-recover=all -fno-omit-frame-pointer
    -fsanitize-coverage-ignorelist=${KX52_COVERAGE_IGNORE})
  # The list's digest among the definitions, so that editing the list rebuilds what it shapes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KX52_COVERAGE_IGNORE})
  file(SHA1 ${KX52_COVERAGE_IGNORE} coverage_ignore_digest)
  string(SUBSTRING ${coverage_ignore_digest} 0 12 coverage_ignore_digest)
  target_compile_definitions(kx52_options INTERFACE KX52_COVERAGE_IGNORE=${coverage_ignore_digest})
  target_link_options(kx52_options INTERFACE -fsanitize=${KX52_FUZZ_SANITIZERS})
  # The standard containers check every index and every front/back against
  # their length: cheap, and what finds an index past the end in the campaign
  # build, which runs without ASan (the fuzz-campaign preset).
  target_compile_definitions(kx52_options INTERFACE _GLIBCXX_ASSERTIONS)
endif()

if(KX52_COVERAGE)
  # clang's source-based coverage: every program writes its counts to the file
  # LLVM_PROFILE_FILE names when it ends (scripts/coverage).
  target_compile_options(kx52_options INTERFACE -fprofile-instr-generate -fcoverage-mapping)
  target_link_options(kx52_options INTERFACE -fprofile-instr-generate)
endif()
