cmake_minimum_required(VERSION 3.25)
# Runs the window under the leak check as the test command sets it up (its
# ASAN_OPTIONS and LSAN_OPTIONS), with the repository's suppressions where no
# LSAN_OPTIONS is given: losing 4000 bytes in the slot, which must be reported
# with the slot's frame, and losing nothing, which must come out clean. Both
# on the tests' offscreen platform and on a display of its own (Xvfb), where
# Qt also talks to the session bus.
if(NOT DEFINED ENV{LSAN_OPTIONS})
  set(ENV{LSAN_OPTIONS} "suppressions=\"${SUPRESIONES}\":print_suppressions=0")
endif()
# The report is read below: in English whatever the caller's locale.
set(ENV{LC_ALL} C)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "falta xvfb-run: scripts/dependencias.sh pruebas lo instala")
endif()
foreach(plataforma offscreen xcb)
  set(ENV{QT_QPA_PLATFORM} ${plataforma})
  set(pantalla)
  if(plataforma STREQUAL xcb)
    set(pantalla ${XVFB_RUN} -a -s "-screen 0 640x480x24")
  endif()

  execute_process(COMMAND ${pantalla} ${PROGRAMA} --perder
                  RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(resultado EQUAL 0)
    message(SEND_ERROR "${plataforma}: la ranura perdió 4000 bytes y el programa terminó bien:\n${salida}")
  endif()
  if(NOT salida MATCHES "ERROR: LeakSanitizer: detected memory leaks")
    message(SEND_ERROR "${plataforma}: la comprobación de fugas no informó la fuga de la ranura:\n${salida}")
  elseif(NOT salida MATCHES "Direct leak of 4000 byte\\(s\\) in 1 object\\(s\\) allocated from:\n(    #[^\n]*\n)*    #[^\n]*RanuraQuePierde")
    message(SEND_ERROR "${plataforma}: el informe no dice la fuga de 4000 bytes en RanuraQuePierde:\n${salida}")
  endif()

  execute_process(COMMAND ${pantalla} ${PROGRAMA}
                  RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT resultado EQUAL 0 OR salida MATCHES "Sanitizer")
    message(SEND_ERROR "${plataforma}: una ventana que no pierde nada no terminó limpia (${resultado}):\n${salida}")
  endif()
endforeach()
