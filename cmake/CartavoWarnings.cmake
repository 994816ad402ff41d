# Compiler flags every target of the project shares: warnings, and the sanitizers of a preset.
add_library(cartavo_flags INTERFACE)
target_compile_options(cartavo_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2
  # Records are built with designated initializers that leave defaulted members out.
  -Wno-missing-field-initializers)
# Qt's `emit`, `signals` and `slots` macros would clash with the runtime kit's Emitter::emit.
target_compile_definitions(cartavo_flags INTERFACE QT_NO_KEYWORDS)
if(CARTAVO_WERROR)
  target_compile_options(cartavo_flags INTERFACE -Werror)
endif()

if(CARTAVO_SANITIZE)
  string(REPLACE ";" "," _sanitizers "${CARTAVO_SANITIZE}")
  target_compile_options(cartavo_flags INTERFACE -fsanitize=${_sanitizers} -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=all)
  target_link_options(cartavo_flags INTERFACE -fsanitize=${_sanitizers})
  if("thread" IN_LIST CARTAVO_SANITIZE)
    # Qt's headers use std::atomic_thread_fence, which ThreadSanitizer cannot model; GCC warns
    # about every use. Our own code uses no fences.
    target_compile_options(cartavo_flags INTERFACE -Wno-tsan)
    # The instrumentation changes what GCC inlines, and its maybe-uninitialized analysis then
    # warns inside libstdc++'s moves of a variant holding optionals (the value refresh's state).
    # The default and ASan builds keep the warning.
    target_compile_options(cartavo_flags INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
