option(PIPETTE_WERROR "Treat compiler warnings as errors (on in the CI presets)" OFF)

function(pipette_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(PIPETTE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
