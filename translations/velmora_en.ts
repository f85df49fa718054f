<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Colocacion</name>
    <message>
        <source>DEBE seleccionar una Unidad y hacer click sobre una casilla del Tablero para situarla</source>
        <translation>You MUST select a Unit and click on a square of the Board to place it</translation>
    </message>
    <message>
        <source>SÓLO se permiten Unidades en las 2 primeras filas</source>
        <translation>Units are ONLY allowed in the first 2 rows</translation>
    </message>
    <message>
        <source>NO se permite ubicar más de 1 Bandera</source>
        <translation>You may NOT place more than 1 Flag</translation>
    </message>
    <message>
        <source>DEBE colocar Unidades en el tablero</source>
        <translation>You MUST place Units on the board</translation>
    </message>
    <message>
        <source>DEBE colocar al menos 3 Unidades en el tablero</source>
        <translation>You MUST place at least 3 Units on the board</translation>
    </message>
    <message>
        <source>DEBE colocar al menos 1 Bandera</source>
        <translation>You MUST place at least 1 Flag</translation>
    </message>
    <message>
        <source>DEBE colocar al menos 1 Unidad de cada tipo</source>
        <translation>You MUST place at least 1 Unit of each type</translation>
    </message>
    <message>
        <source>¿Iniciar el juego con la disposición actual de Unidades en el Tablero?</source>
        <translation>Start the game with the Units as they now stand on the Board?</translation>
    </message>
</context>
<context>
    <name>Configuracion</name>
    <message>
        <source>No se puede leer la configuración del archivo &quot;%1&quot; (%2).</source>
        <translation>Cannot read the settings from the file &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>el archivo que hay no se puede leer (%1), y no se reemplaza</source>
        <translation>the file that is there cannot be read (%1), so it is not replaced</translation>
    </message>
</context>
<context>
    <name>Creditos</name>
    <message>
        <source>%1 · Equipo de desarrollo</source>
        <translation>%1 · Development team</translation>
    </message>
    <message>
        <source>Programación, reglas y dibujos:
el equipo de %1</source>
        <translation>Programming, rules and drawings:
the %1 team</translation>
    </message>
    <message>
        <source>Edición para computadora del juego de mesa de estrategia
de la serie «Estandartes de Velmora».</source>
        <translation>Computer edition of the strategy board game
of the «Estandartes de Velmora» series.</translation>
    </message>
    <message>
        <source>En nuestro sitio encontrará manuales, videos y novedades,
y podrá pedir el juego de mesa: su caja trae el tablero,
las fichas de los dos ejércitos y el reglamento ilustrado.</source>
        <translation>On our site you will find manuals, videos and news,
and you can order the board game: its box holds the board,
the pieces of both armies and the illustrated rulebook.</translation>
    </message>
    <message>
        <source>Es software libre, con licencia MIT: puede copiarlo,
cambiarlo y compartirlo libremente.
Se entrega tal cual, sin garantía de ninguna clase.</source>
        <translation>It is free software under the MIT License: you may copy,
change and share it freely.
It comes as is, without warranty of any kind.</translation>
    </message>
</context>
<context>
    <name>Disco</name>
    <message>
        <source>es demasiado grande: pasa de %1 bytes, y ningún archivo del juego es tan grande</source>
        <translation>it is too large: it is over %1 bytes, and no file of the game is that large</translation>
    </message>
    <message>
        <source>es una carpeta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>no es un archivo común, sino una tubería con nombre</source>
        <translation>it is not a regular file but a named pipe</translation>
    </message>
    <message>
        <source>no es un archivo común, sino un dispositivo</source>
        <translation>it is not a regular file but a device</translation>
    </message>
    <message>
        <source>no es un archivo común, sino un socket</source>
        <translation>it is not a regular file but a socket</translation>
    </message>
    <message>
        <source>no es un archivo común</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>no hay memoria suficiente para leerlo</source>
        <translation>there is not enough memory to read it</translation>
    </message>
    <message>
        <source>el archivo se acortó mientras se leía</source>
        <translation>the file got shorter while it was being read</translation>
    </message>
    <message>
        <source>nombre de archivo vacío</source>
        <translation>empty file name</translation>
    </message>
    <message>
        <source>el archivo está protegido contra escritura</source>
        <translation>the file is write-protected</translation>
    </message>
    <message>
        <source>el archivo o la carpeta no existe</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>permiso denegado</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>operación no permitida</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>una parte de la ruta no es una carpeta</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>no queda espacio en el disco</source>
        <translation>there is no space left on the disk</translation>
    </message>
    <message>
        <source>se agotó la cuota de disco</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>el archivo pasa del tamaño permitido</source>
        <translation>the file is over the allowed size</translation>
    </message>
    <message>
        <source>el disco es de solo lectura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>error de entrada o salida del disco</source>
        <translation>disk input or output error</translation>
    </message>
    <message>
        <source>el nombre es demasiado largo</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>hay demasiados enlaces simbólicos encadenados</source>
        <translation>there are too many symbolic links in a chain</translation>
    </message>
    <message>
        <source>hay demasiados archivos abiertos</source>
        <translation>there are too many open files</translation>
    </message>
    <message>
        <source>no hay memoria suficiente</source>
        <translation>there is not enough memory</translation>
    </message>
    <message>
        <source>el archivo está en uso</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>el archivo ya existe</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>el archivo está en otro disco</source>
        <translation>the file is on another disk</translation>
    </message>
    <message>
        <source>la operación no vale para este archivo</source>
        <translation>the operation does not apply to this file</translation>
    </message>
    <message>
        <source>el dispositivo no está disponible</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>el archivo no está disponible por ahora</source>
        <translation>the file is not available for now</translation>
    </message>
    <message>
        <source>el archivo de red ya no es válido</source>
        <translation>the network file is no longer valid</translation>
    </message>
    <message>
        <source>la operación se interrumpió</source>
        <translation>the operation was interrupted</translation>
    </message>
    <message>
        <source>la carpeta no está vacía</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>error del sistema número %1</source>
        <translation>system error number %1</translation>
    </message>
</context>
<context>
    <name>Idioma</name>
    <message>
        <source>del sistema</source>
        <translation>system default</translation>
    </message>
</context>
<context>
    <name>Partida</name>
    <message>
        <source>%1 vale %2, que no cabe en su campo (de %3 a %4)</source>
        <extracomment>%1 is a field of the file (&quot;Jugador&quot;, &quot;TUnidad&quot;, &quot;PosXTwips&quot;...) or &quot;the player in turn&quot;.</extracomment>
        <translation>%1 is %2, which does not fit its field (%3 to %4)</translation>
    </message>
    <message>
        <source>Jugador vale %1 y solo puede ser 0, 1 o 2</source>
        <extracomment>Jugador is the name of a field of the file: keep it.</extracomment>
        <translation>Jugador is %1 and can only be 0, 1 or 2</translation>
    </message>
    <message>
        <source>TUnidad vale %1 y solo puede ser de 0 a 5</source>
        <extracomment>TUnidad is the name of a field of the file: keep it.</extracomment>
        <translation>TUnidad is %1 and can only be 0 to 5</translation>
    </message>
    <message>
        <source>la casilla tiene Jugador %1 pero ninguna unidad (TUnidad 0)</source>
        <extracomment>Jugador and TUnidad are names of fields of the file: keep them.</extracomment>
        <translation>the square has Jugador %1 but no unit (TUnidad 0)</translation>
    </message>
    <message>
        <source>la casilla tiene una unidad (TUnidad %1) pero ningún jugador (Jugador 0)</source>
        <extracomment>Jugador and TUnidad are names of fields of the file: keep them.</extracomment>
        <translation>the square has a unit (TUnidad %1) but no player (Jugador 0)</translation>
    </message>
    <message>
        <source>No se puede cargar el archivo &quot;%1&quot;: en la línea %2, %3.</source>
        <translation>Cannot load the file &quot;%1&quot;: at line %2, %3.</translation>
    </message>
    <message>
        <source>hay una casilla más allá de la 64, y el tablero mayor tiene 64</source>
        <translation>there is a square beyond 64, and the largest board has 64</translation>
    </message>
    <message>
        <source>No se puede cargar el archivo &quot;%1&quot;: es demasiado grande (pasa de %2 bytes).</source>
        <translation>Cannot load the file &quot;%1&quot;: it is too large (over %2 bytes).</translation>
    </message>
    <message>
        <source>No se puede leer el archivo &quot;%1&quot;.</source>
        <translation>Cannot read the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No se puede leer el archivo &quot;%1&quot; (%2).</source>
        <translation>Cannot read the file &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>el jugador en turno</source>
        <translation>the player in turn</translation>
    </message>
    <message>
        <source>No se puede guardar el archivo &quot;%1&quot;.</source>
        <translation>Cannot save the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No se puede guardar el archivo &quot;%1&quot; (%2).</source>
        <translation>Cannot save the file &quot;%1&quot; (%2).</translation>
    </message>
</context>
<context>
    <name>Turnos</name>
    <message>
        <source>En Turno</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>En Espera</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Cierre la ventana del Tablero para iniciar otro juego</source>
        <translation>Close the Board window to start another game</translation>
    </message>
    <message>
        <source>JUGADOR -%1- HA CONQUISTADO la Bandera</source>
        <translation>PLAYER -%1- HAS CAPTURED the Flag</translation>
    </message>
    <message>
        <source>JUGADOR -%1- HA CONQUISTADO TODAS las Banderas</source>
        <translation>PLAYER -%1- HAS CAPTURED ALL the Flags</translation>
    </message>
    <message>
        <source>JUGADOR -%1- HA ELIMINADO todas las unidades enemigas</source>
        <translation>PLAYER -%1- HAS ELIMINATED all the enemy units</translation>
    </message>
    <message>
        <source>JUGADOR -%1- GANA</source>
        <translation>PLAYER -%1- WINS</translation>
    </message>
    <message>
        <source>JUGADOR -%1- HA VENCIDO</source>
        <translation>PLAYER -%1- HAS WON</translation>
    </message>
</context>
<context>
    <name>Unidades</name>
    <message>
        <source>Unidad</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Bandera</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>Infantería</source>
        <translation>Infantry</translation>
    </message>
    <message>
        <source>Caballería</source>
        <translation>Cavalry</translation>
    </message>
    <message>
        <source>Elefante</source>
        <translation>Elephant</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
</context>
</TS>
