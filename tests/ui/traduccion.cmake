cmake_minimum_required(VERSION 3.25)
# Fails when a text the program shows has no English translation: the
# committed .ts file must be exactly what lupdate makes of the sources now, and
# no message in it may be unfinished, obsolete or empty.
get_filename_component(nombre ${TS} NAME)
set(copia ${TRABAJO}/${nombre})
file(MAKE_DIRECTORY ${TRABAJO})
file(COPY_FILE ${TS} ${copia})
execute_process(COMMAND ${LUPDATE} ${OPCIONES} @${FUENTES} -ts ${copia}
                RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "lupdate falló:\n${salida}")
endif()
file(READ ${TS} guardada)
file(READ ${copia} actual)
if(NOT guardada STREQUAL actual)
  message(SEND_ERROR "${nombre} no está al día con los textos del programa (${salida}). "
                     "Actualícela con: cmake --build <carpeta> --target update_translations, "
                     "y traduzca lo nuevo. Lo que lupdate hace ahora: ${copia}")
endif()
# Any message marked unfinished, vanished or obsolete, or with an empty
# translation or plural form, is a text left untranslated.
set(resto "${actual}")
while(TRUE)
  string(FIND "${resto}" "<message" inicio)
  if(inicio EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${resto}" ${inicio} -1 resto)
  string(FIND "${resto}" "</message>" fin)
  string(SUBSTRING "${resto}" 0 ${fin} mensaje)
  math(EXPR fin "${fin} + 10")
  string(SUBSTRING "${resto}" ${fin} -1 resto)
  if(mensaje MATCHES "type=\"(unfinished|vanished|obsolete)\"" OR mensaje MATCHES "<translation>[ \n]*</translation>"
     OR mensaje MATCHES "<translation/>" OR mensaje MATCHES "<numerusform>[ \n]*</numerusform>"
     OR mensaje MATCHES "<numerusform/>")
    string(REGEX MATCH "<source>[^<]*</source>" texto "${mensaje}")
    message(SEND_ERROR "sin traducción terminada: ${texto}")
  endif()
endwhile()
