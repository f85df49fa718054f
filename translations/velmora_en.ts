<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Analisis</name>
    <message>
        <source>no es de esta partida</source>
        <translation>it is not of this game</translation>
    </message>
    <message>
        <source>No se puede leer el análisis guardado en &quot;%1&quot;: %2.</source>
        <translation>The analysis kept in &quot;%1&quot; cannot be read: %2.</translation>
    </message>
    <message>
        <source>A fondo</source>
        <translation>Thorough</translation>
    </message>
    <message>
        <source>Rápido</source>
        <translation>Quick</translation>
    </message>
    <message>
        <source>imprecisión</source>
        <translation>inaccuracy</translation>
    </message>
    <message>
        <source>error</source>
        <translation>mistake</translation>
    </message>
    <message>
        <source>error grave</source>
        <translation>blunder</translation>
    </message>
    <message>
        <source>sin marca</source>
        <translation>no mark</translation>
    </message>
    <message>
        <source>no es un análisis de este programa</source>
        <translation>it is not an analysis made by this program</translation>
    </message>
    <message>
        <source>la clave de la partida no vale</source>
        <translation>the key of the game is not valid</translation>
    </message>
    <message>
        <source>ganada</source>
        <translation>won</translation>
    </message>
    <message>
        <source>perdida</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>gana en %1</source>
        <translation>wins in %1</translation>
    </message>
    <message>
        <source>pierde en %1</source>
        <translation>loses in %1</translation>
    </message>
    <message>
        <source>tablas</source>
        <translation>draw</translation>
    </message>
    <message>
        <source>%1,%2</source>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>Jugada %1, %2</source>
        <translation>Move %1, %2</translation>
    </message>
    <message>
        <source>: mejor era %1</source>
        <translation>: better was %1</translation>
    </message>
    <message>
        <source>Probabilidad de ganar del Jugador 1: %1.</source>
        <translation>Player 1&apos;s chance of winning: %1.</translation>
    </message>
    <message>
        <source>Análisis de la partida</source>
        <translation>Analysis of the game</translation>
    </message>
    <message>
        <source>Tablero de %1x%1, movimientos por turno: %2. Análisis %3: %4 nodos por posición.</source>
        <translation>Board of %1x%1, moves per turn: %2. %3 analysis: %4 nodes a position.</translation>
    </message>
    <message>
        <source>Tras cada jugada, la valoración y la probabilidad de ganar del Jugador 1 (positiva cuando va ganando).</source>
        <translation>After each move, Player 1&apos;s score and chance of winning (positive when ahead).</translation>
    </message>
    <message>
        <source>mejor: %1</source>
        <translation>better: %1</translation>
    </message>
    <message>
        <source>(sin analizar)</source>
        <translation>(not analysed)</translation>
    </message>
    <message>
        <source>%1: precisión %2. Imprecisiones: %3. Errores: %4. Errores graves: %5. Jugadas analizadas: %6.</source>
        <translation>%1: accuracy %2. Inaccuracies: %3. Mistakes: %4. Blunders: %5. Moves analysed: %6.</translation>
    </message>
    <message>
        <source>El análisis valora cada posición con el mismo esfuerzo fijo, %1 nodos en Rápido y %2 en A fondo, así que sale igual en cualquier computadora. En los finales de 5x5 con pocas unidades usa las tablas de finales, que dan el resultado exacto: gana en tantos movimientos, tablas o pierde.</source>
        <translation>The analysis scores every position with the same fixed effort, %1 nodes when Quick and %2 when Thorough, so it comes out the same on any computer. In 5x5 endings with few units it uses the endgame tables, which give the exact result: wins in so many moves, draw, or loses.</translation>
    </message>
    <message>
        <source>La precisión de un jugador es la media, sobre sus jugadas, de 100 · e^(−p / 25), donde p son los puntos de probabilidad perdidos: 100 % sin pérdida, 67 % al perder 10 puntos, 45 % al perder 20.</source>
        <translation>A player&apos;s accuracy is the mean, over the player&apos;s moves, of 100 · e^(−p / 25), where p is the points of chance lost: 100 % with no loss, 67 % losing 10 points, 45 % losing 20.</translation>
    </message>
    <message>
        <source>Una valoración v, en centésimas de infantería a favor de quien mueve, se convierte en probabilidad de ganar con la curva P = 1 / (1 + 3^(−v / %1)): con %1 centésimas de ventaja se ganan tres partidas de cada cuatro, como se midió en partidas de la computadora contra sí misma. Un resultado seguro cuenta 100 %, 50 % (tablas) o 0 %.</source>
        <translation>A score v, in hundredths of an infantry in favour of the side to move, becomes a chance of winning by the curve P = 1 / (1 + 3^(−v / %1)): %1 hundredths ahead win three games in four, as measured in games of the computer against itself. A certain result counts 100 %, 50 % (draw) or 0 %.</translation>
    </message>
    <message>
        <source>Cada jugada se compara con la mejor según lo que baja la probabilidad de ganar de quien la hace: ?! imprecisión, %1 puntos o más; ? error, %2 o más; ?? error grave, %3 o más. En una posición igualada es como perder una caballería, una infantería o un general. Para ? y ?? se dice cuál era la mejor. Dejar escapar una victoria segura, como una bandera que se podía capturar o un final ganado que queda en tablas o perdido, es siempre ??; una jugada que mantiene la victoria no se marca nunca.</source>
        <translation>Each move is compared with the best one by how much it lowers the mover&apos;s chance of winning: ?! inaccuracy, %1 points or more; ? mistake, %2 or more; ?? blunder, %3 or more. In an even position that is like losing a cavalry, an infantry or a general. For ? and ?? the best move is named. Letting a certain win slip, such as a flag that could be taken or a won ending left drawn or lost, is always ??; a move that keeps the win is never marked.</translation>
    </message>
</context>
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
    <name>CoordenadasTablero</name>
    <message>
        <source>Filas 1 a %1</source>
        <translation>Rows 1 to %1</translation>
    </message>
    <message>
        <source>Columnas 1 a %1</source>
        <translation>Columns 1 to %1</translation>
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
    <name>DialogoArchivos</name>
    <message>
        <source>Archivos de texto</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Todos los archivos</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>Disco</name>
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
    <message>
        <source>es demasiado grande, más de %1 bytes, para ser un archivo del juego</source>
        <translation>it is too large, over %1 bytes, to be a file of the game</translation>
    </message>
    <message>
        <source>se perdió la conexión con la carpeta de red</source>
        <translation>the connection to the network folder was lost</translation>
    </message>
    <message>
        <source>la carpeta de red no responde</source>
        <translation>the network folder does not respond</translation>
    </message>
    <message>
        <source>el disco o la carpeta no admite esta operación</source>
        <translation>the disk or folder does not support this operation</translation>
    </message>
    <message>
        <source>es un archivo del sistema, no un archivo de datos que se pueda leer</source>
        <translation>is a system file, not a data file that can be read</translation>
    </message>
</context>
<context>
    <name>Finales</name>
    <message>
        <source>final de más de 255 movimientos</source>
        <translation>an endgame of more than 255 moves</translation>
    </message>
    <message>
        <source>No se pudieron preparar las tablas de finales (%1). La computadora sigue jugando sin ellas.</source>
        <translation>The endgame tables could not be prepared (%1). The computer goes on playing without them.</translation>
    </message>
    <message>
        <source>falta memoria</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>No se pudo guardar una tabla de finales en %1: %2. Se usa en memoria y se calculará de nuevo la próxima vez.</source>
        <translation>An endgame table could not be saved in %1: %2. It is used in memory and will be computed again next time.</translation>
    </message>
    <message>
        <source>error desconocido</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>GraficoVentaja</name>
    <message>
        <source>Gráfico de la ventaja</source>
        <translation>Graph of the advantage</translation>
    </message>
    <message>
        <source>Jugada %1: el Jugador 1 tiene un %2 % de ganar</source>
        <extracomment>After a move, player 1&apos;s chance of winning in percent.</extracomment>
        <translation>Move %1: Player 1 has a %2 % chance of winning</translation>
    </message>
</context>
<context>
    <name>Historia</name>
    <message>
        <source>No se puede leer la partida guardada en &quot;%1&quot;: %2.</source>
        <translation>Cannot read the game kept in &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>termina antes de tiempo</source>
        <translation>it ends too soon</translation>
    </message>
    <message>
        <source>una línea no termina en punto y coma</source>
        <translation>a line does not end in a semicolon</translation>
    </message>
    <message>
        <source>falta una línea, o a una le falta o le sobra algo</source>
        <translation>a line is missing, or one has something missing or left over</translation>
    </message>
    <message>
        <source>un número está fuera de su campo</source>
        <translation>a number is out of its field</translation>
    </message>
    <message>
        <source>un final no cuadra</source>
        <translation>an ending does not add up</translation>
    </message>
    <message>
        <source>las casillas no son las del tablero</source>
        <translation>the squares are not those of the board</translation>
    </message>
    <message>
        <source>una casilla no tiene un jugador y una unidad válidos</source>
        <translation>a square has no valid player and unit</translation>
    </message>
    <message>
        <source>es demasiado grande</source>
        <translation>it is too large</translation>
    </message>
    <message>
        <source>no es una partida guardada por este programa</source>
        <translation>it is not a game kept by this program</translation>
    </message>
    <message>
        <source>es de otra versión del programa</source>
        <translation>it is from another version of the program</translation>
    </message>
    <message>
        <source>las opciones no valen</source>
        <translation>the options are not valid</translation>
    </message>
    <message>
        <source>los asientos no cuadran</source>
        <translation>who plays each side does not add up</translation>
    </message>
    <message>
        <source>sigue después del final</source>
        <translation>it goes on after its end</translation>
    </message>
    <message>
        <source>no cuadra</source>
        <translation>it does not add up</translation>
    </message>
    <message>
        <source>trae una posición fuera del juego en red</source>
        <translation>it brings a position outside network play</translation>
    </message>
    <message>
        <source>trae una jugada que no es la de su posición</source>
        <translation>it brings a move that does not fit its position</translation>
    </message>
    <message>
        <source>trae una jugada que las reglas no permiten</source>
        <translation>it brings a move the rules do not allow</translation>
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
    <name>ModeloMovimientos</name>
    <message>
        <source>%1 (deshecha)</source>
        <extracomment>A move that was undone and may be made again.</extracomment>
        <translation>%1 (undone)</translation>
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
    <name>PartidaEnCurso</name>
    <message>
        <source>Jugador %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source> — gana</source>
        <translation> — wins</translation>
    </message>
    <message>
        <source> — tablas</source>
        <translation> — draw</translation>
    </message>
    <message>
        <source>Gana el %1</source>
        <translation>%1 wins</translation>
    </message>
    <message>
        <source>Tablas</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Queda %1 de %2 movimientos</source>
        <translation>%1 of %2 moves left</translation>
    </message>
    <message>
        <source>Quedan %1 de %2 movimientos</source>
        <translation>%1 of %2 moves left</translation>
    </message>
    <message>
        <source>La posición se repite o hace 100 movimientos que nadie captura. ¿Terminar el juego en tablas?</source>
        <translation>The position repeats, or nobody has captured for 100 moves. End the game in a draw?</translation>
    </message>
    <message>
        <source>El juego termina en tablas.</source>
        <translation>The game ends in a draw.</translation>
    </message>
    <message>
        <source>posición nueva del archivo compartido</source>
        <translation>new position from the shared file</translation>
    </message>
    <message>
        <source>El archivo compartido trae una posición a la que no llevan las jugadas del %1 en su turno.</source>
        <translation>The shared file holds a position that no moves of %1 in its turn lead to.</translation>
    </message>
    <message>
        <source>El Tablero la muestra tal como está en el archivo.</source>
        <translation>The Board shows it as it stands in the file.</translation>
    </message>
    <message>
        <source>JUGADOR -%1- SE RINDE</source>
        <translation>PLAYER -%1- RESIGNS</translation>
    </message>
    <message>
        <source>pasa, no puede mover</source>
        <translation>passes, cannot move</translation>
    </message>
    <message>
        <source>Juego &gt; Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana del Tablero para iniciar otro juego.</source>
        <translation>Game &gt; Rematch starts again with the same armies; or close the Board window to start another game.</translation>
    </message>
</context>
<context>
    <name>Red</name>
    <message>
        <source>está vacío</source>
        <translation>it is empty</translation>
    </message>
    <message>
        <source>está incompleto o no es una partida del juego</source>
        <translation>it is incomplete or not a game of this program</translation>
    </message>
    <message>
        <source>el archivo volvió a aparecer mientras se escribía</source>
        <translation>the file appeared again while it was being written</translation>
    </message>
    <message numerus="yes">
        <source>Jugador -%1- Actualización en: -%n- segundos</source>
        <translation>
            <numerusform>Player -%1- Update in: -%n- second</numerusform>
            <numerusform>Player -%1- Update in: -%n- seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>El archivo compartido &quot;%1&quot; cambió antes de que se pudiera escribir la jugada de este equipo.</source>
        <translation>The shared file &quot;%1&quot; changed before this computer&apos;s move could be written.</translation>
    </message>
    <message>
        <source>La jugada quedó guardada en &quot;%1&quot; y el Tablero muestra ahora el archivo compartido.</source>
        <translation>The move was kept in &quot;%1&quot;, and the Board now shows the shared file.</translation>
    </message>
    <message>
        <source>No se puede usar el archivo compartido &quot;%1&quot;: %2.</source>
        <translation>Cannot use the shared file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>El juego lo seguirá intentando en cada actualización y avisará cuando vuelva a funcionar.</source>
        <translation>The game will keep trying at every update and will tell you when it works again.</translation>
    </message>
    <message>
        <source>El archivo compartido &quot;%1&quot; vuelve a funcionar. La partida sigue.</source>
        <translation>The shared file &quot;%1&quot; works again. The game goes on.</translation>
    </message>
    <message>
        <source>La victoria todavía no se pudo escribir en el archivo compartido &quot;%1&quot;, así que el otro equipo aún no la ve.</source>
        <translation>The victory could not be written to the shared file &quot;%1&quot; yet, so the other computer does not see it yet.</translation>
    </message>
    <message>
        <source>El juego lo seguirá intentando mientras el programa siga abierto.</source>
        <translation>The game will keep trying while the program stays open.</translation>
    </message>
    <message>
        <source>La victoria ya quedó escrita en el archivo compartido &quot;%1&quot;: el otro equipo la verá en su próxima actualización.</source>
        <translation>The victory is now written to the shared file &quot;%1&quot;: the other computer will see it at its next update.</translation>
    </message>
    <message>
        <source>El servicio de sincronización dejó una jugada de este equipo en la copia en conflicto &quot;%1&quot;, y el archivo compartido &quot;%2&quot; no la tiene.</source>
        <translation>The sync service left a move of this computer in the conflict copy &quot;%1&quot;, and the shared file &quot;%2&quot; does not have it.</translation>
    </message>
    <message>
        <source>El Tablero sigue desde el archivo compartido.</source>
        <translation>The Board goes on from the shared file.</translation>
    </message>
    <message>
        <source>No se puede jugar en red con el archivo &quot;%1&quot;: %2.</source>
        <translation>Cannot play over the network with the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>no es una partida entera (25, 36, 49 o 64 casillas y después el jugador en turno, 1 o 2)</source>
        <translation>it is not a whole game (25, 36, 49 or 64 squares, then the player in turn, 1 or 2)</translation>
    </message>
    <message>
        <source>esa partida ya terminó: ganó el jugador %1</source>
        <translation>that game is already over: player %1 won</translation>
    </message>
    <message>
        <source>Actualizando...</source>
        <translation>Updating...</translation>
    </message>
    <message>
        <source>Derrota - Juego finalizado</source>
        <translation>Defeat - Game over</translation>
    </message>
</context>
<context>
    <name>SesionJuego</name>
    <message>
        <source>La partida no tiene jugadas que analizar.</source>
        <translation>The game has no moves to analyse.</translation>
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
<context>
    <name>VistaMovimientos</name>
    <message>
        <source>Último movimiento: %1</source>
        <translation>Last move: %1</translation>
    </message>
</context>
<context>
    <name>frmDialogoArchivos</name>
    <message>
        <source>&amp;Buscar en:</source>
        <translation>&amp;Look in:</translation>
    </message>
    <message>
        <source>Subir una carpeta</source>
        <translation>Up one folder</translation>
    </message>
    <message>
        <source>Archivos y carpetas</source>
        <translation>Files and folders</translation>
    </message>
    <message>
        <source>&amp;Nombre:</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>&amp;Tipo:</source>
        <translation>Files of &amp;type:</translation>
    </message>
    <message>
        <source>&amp;Abrir</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Guardar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>No se puede abrir la carpeta &quot;%1&quot;: %2.</source>
        <translation>The folder &quot;%1&quot; cannot be opened: %2.</translation>
    </message>
    <message>
        <source>No se puede leer la carpeta &quot;%1&quot;: %2.</source>
        <translation>The folder &quot;%1&quot; cannot be read: %2.</translation>
    </message>
    <message>
        <source>El archivo &quot;%1&quot; no existe.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
</context>
<context>
    <name>frmEnJuego</name>
    <message>
        <source>En Juego</source>
        <translation>In Play</translation>
    </message>
    <message>
        <source>¿Abandonar la partida en curso?</source>
        <translation>Abandon the game in progress?</translation>
    </message>
    <message>
        <source>Pensando...</source>
        <translation>Thinking...</translation>
    </message>
    <message>
        <source>Tablero</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1 del Jugador %2, %3</source>
        <translation>Player %2&apos;s %1, %3</translation>
    </message>
    <message>
        <source>Mover a %1</source>
        <translation>Move to %1</translation>
    </message>
    <message>
        <source>Seleccionada</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>%1, destino posible</source>
        <extracomment>What the square under the cursor holds, then that the selected unit may go there.</extracomment>
        <translation>%1, possible destination</translation>
    </message>
    <message>
        <source>%1, seleccionada</source>
        <translation>%1, selected</translation>
    </message>
    <message>
        <source>%1 (computadora)</source>
        <translation>%1 (computer)</translation>
    </message>
    <message>
        <source>%1 mueve %2 del cuadro %3 al cuadro %4</source>
        <extracomment>Who moves, the unit, the square it leaves and the one it reaches.</extracomment>
        <translation>%1 moves %2 from square %3 to square %4</translation>
    </message>
    <message>
        <source>%1 y captura %2 del %3</source>
        <extracomment>The move, the unit captured and its owner.</extracomment>
        <translation>%1 and captures %3&apos;s %2</translation>
    </message>
    <message>
        <source>Revancha: el juego empieza de nuevo.</source>
        <translation>Rematch: the game starts again.</translation>
    </message>
    <message>
        <source>Jugada deshecha.</source>
        <translation>Move undone.</translation>
    </message>
    <message>
        <source>El %1 no puede mover y pasa.</source>
        <translation>%1 cannot move and passes.</translation>
    </message>
    <message>
        <source>Turno del %1.</source>
        <translation>%1&apos;s turn.</translation>
    </message>
    <message>
        <source>Último movimiento desde %1</source>
        <translation>Last move from %1</translation>
    </message>
    <message>
        <source>Último movimiento hasta %1</source>
        <translation>Last move to %1</translation>
    </message>
    <message>
        <source>Victoria</source>
        <translation>Victory</translation>
    </message>
    <message>
        <source>Derrota</source>
        <translation>Defeat</translation>
    </message>
    <message>
        <source>Victoria - Juego finalizado</source>
        <translation>Victory - Game over</translation>
    </message>
    <message>
        <source>Sugerencia: mover desde %1</source>
        <translation>Hint: move from %1</translation>
    </message>
    <message>
        <source>Sugerencia: mover a %1</source>
        <translation>Hint: move to %1</translation>
    </message>
    <message>
        <source>Cuadro: %1 (%2,%3)</source>
        <extracomment>A square of the board: its number, then its row and column.</extracomment>
        <translation>Square: %1 (%2,%3)</translation>
    </message>
    <message>
        <source>El archivo compartido trae una posición a la que no llevan las jugadas del %1; el Tablero la muestra tal cual.</source>
        <translation>The shared file holds a position that no moves of %1 lead to; the Board shows it as it stands.</translation>
    </message>
    <message>
        <source>La partida, ahora.</source>
        <translation>The game, now.</translation>
    </message>
    <message>
        <source>Viendo la jugada %1 de %2 · Fin para volver</source>
        <extracomment>The move shown of all those made, and the key that brings the board back to now.</extracomment>
        <translation>Showing move %1 of %2 · End to go back</translation>
    </message>
    <message>
        <source>Viendo el comienzo · Fin para volver</source>
        <translation>Showing the start · End to go back</translation>
    </message>
    <message>
        <source>Sugerencia: mover %1 del cuadro %2 al cuadro %3.</source>
        <extracomment>The hint: the unit, the square it leaves and the one it reaches.</extracomment>
        <translation>Hint: move %1 from square %2 to square %3.</translation>
    </message>
    <message>
        <source>%1, sin movimientos posibles</source>
        <translation>%1, no move possible</translation>
    </message>
    <message>
        <source>Computadora</source>
        <extracomment>Under &quot;Jugador 2&quot; when the computer plays that side.</extracomment>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>frmMsgBox</name>
    <message>
        <source>Datos del tablero</source>
        <translation>Board data</translation>
    </message>
</context>
<context>
    <name>frmNuevoJuego</name>
    <message>
        <source>Casilla: &lt;%1&gt; - Jugador: &lt;%2&gt; - TUnidad: &lt;%3&gt; - PosXTwips: &lt;%4&gt; - PosYTwips: &lt;%5&gt; - PosX: &lt;%6&gt; - PosY: &lt;%7&gt;</source>
        <extracomment>The record of one square; Jugador, TUnidad, PosXTwips... are the names of its fields in the files.</extracomment>
        <translation>Square: &lt;%1&gt; - Jugador: &lt;%2&gt; - TUnidad: &lt;%3&gt; - PosXTwips: &lt;%4&gt; - PosYTwips: &lt;%5&gt; - PosX: &lt;%6&gt; - PosY: &lt;%7&gt;</translation>
    </message>
    <message>
        <source>Nuevo Juego</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>Tablero</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Tamaño del tablero</source>
        <translation>Board size</translation>
    </message>
    <message>
        <source>Iniciar</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ver Datos</source>
        <translation>Show Data</translation>
    </message>
    <message>
        <source>Eliminar Unidades</source>
        <translation>Remove Units</translation>
    </message>
    <message>
        <source>Tablero de %1.</source>
        <translation>Board of %1.</translation>
    </message>
    <message>
        <source>cuadro %1 (%2,%3)</source>
        <extracomment>A square as a screen reader says it: its number, then its row and column.</extracomment>
        <translation>square %1 (%2,%3)</translation>
    </message>
    <message>
        <source>Unidad elegida: %1.</source>
        <translation>Unit chosen: %1.</translation>
    </message>
    <message>
        <source>Ninguna unidad elegida.</source>
        <translation>No unit chosen.</translation>
    </message>
    <message>
        <source>Unidad colocada: %1 en el %2, y su pareja del Jugador 2 en el %3.</source>
        <extracomment>The unit placed, its square, and the square of its mirrored twin of player 2.</extracomment>
        <translation>Unit placed: %1 on %2, and its twin of Player 2 on %3.</translation>
    </message>
    <message>
        <source>Quitada la pareja de %1: %2.</source>
        <extracomment>The type of the pair removed, then the squares they stood on.</extracomment>
        <translation>Pair of %1 removed: %2.</translation>
    </message>
    <message>
        <source> y </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Se quitaron todas las unidades.</source>
        <translation>Every unit was removed.</translation>
    </message>
    <message>
        <source>Tablero de %1: se quitaron todas las unidades.</source>
        <translation>Board of %1: every unit was removed.</translation>
    </message>
</context>
<context>
    <name>frmOpciones</name>
    <message>
        <source>%1 Se usan los valores por defecto. El archivo no se reemplaza: los cambios valen hasta que se cierre el programa.</source>
        <translation>%1 The default values are used. The file is not replaced: changes last until the program is closed.</translation>
    </message>
    <message>
        <source>Opciones de Configuración</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Permitir más de 1 Bandera</source>
        <translation>Allow more than 1 Flag</translation>
    </message>
    <message>
        <source>Permitir Unidades en cualquier fila</source>
        <translation>Allow Units in any row</translation>
    </message>
    <message>
        <source>Permitir</source>
        <extracomment>Followed by the box of moves and &quot;movimientos por Turno&quot;: &quot;Permitir [1] movimientos por Turno&quot;.</extracomment>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Movimientos por Turno</source>
        <translation>Moves per Turn</translation>
    </message>
    <message>
        <source>movimientos por Turno</source>
        <translation>moves per Turn</translation>
    </message>
    <message>
        <source>Jugar en Red</source>
        <translation>Network Play</translation>
    </message>
    <message>
        <source>Cargar Juego en Red</source>
        <translation>Load Network Game</translation>
    </message>
    <message>
        <source>Jugador de Red</source>
        <translation>Network Player</translation>
    </message>
    <message>
        <source>Segundos de Actualización</source>
        <translation>Seconds between Updates</translation>
    </message>
    <message>
        <source>Jugar contra la Computadora</source>
        <translation>Play against the Computer</translation>
    </message>
    <message>
        <source>El Jugador 2 es la computadora</source>
        <translation>Player 2 is the computer</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>No se pudo guardar la configuración en el archivo %1 (%2). Los cambios valen hasta que se cierre el programa.</source>
        <translation>The settings could not be saved in the file %1 (%2). Changes last until the program is closed.</translation>
    </message>
    <message>
        <source>DEBE colocar un valor entre 5 y 300 segundos de actualización</source>
        <translation>You MUST enter a value between 5 and 300 seconds between updates</translation>
    </message>
    <message>
        <source>DEBE colocar un valor entre 1 y 5 Movimientos por Turno</source>
        <translation>You MUST enter a value between 1 and 5 Moves per Turn</translation>
    </message>
    <message>
        <source>Animar los movimientos</source>
        <translation>Animate the moves</translation>
    </message>
    <message>
        <source>Principiante</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Aficionado</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Intermedio</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>Avanzado</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Experto</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Perfecto en finales</source>
        <translation>Perfect in endgames</translation>
    </message>
    <message>
        <source>Revancha</source>
        <translation>Rematch</translation>
    </message>
    <message>
        <source>empieza quien perdió</source>
        <translation>the loser starts</translation>
    </message>
    <message>
        <source>empieza el otro jugador</source>
        <translation>the other player starts</translation>
    </message>
</context>
<context>
    <name>frmPrincipal</name>
    <message>
        <source>Guardar Juego</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>Cargar Juego</source>
        <translation>Load Game</translation>
    </message>
    <message>
        <source>Guardar Plantilla</source>
        <translation>Save Template</translation>
    </message>
    <message>
        <source>Cargar Plantilla</source>
        <translation>Load Template</translation>
    </message>
    <message>
        <source>&amp;Juego</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Nuevo Juego</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>&amp;Cargar Juego</source>
        <translation>&amp;Load Game</translation>
    </message>
    <message>
        <source>&amp;Guardar Juego</source>
        <translation>&amp;Save Game</translation>
    </message>
    <message>
        <source>Cargar &amp;Plantilla</source>
        <translation>Load &amp;Template</translation>
    </message>
    <message>
        <source>Guardar P&amp;lantilla</source>
        <translation>Save Tem&amp;plate</translation>
    </message>
    <message>
        <source>Sugerir Movimiento</source>
        <translation>Suggest Move</translation>
    </message>
    <message>
        <source>&amp;Deshacer</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Re&amp;hacer</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Re&amp;vancha</source>
        <translation>Re&amp;match</translation>
    </message>
    <message>
        <source>Lista de &amp;Movimientos</source>
        <translation>List of Mo&amp;ves</translation>
    </message>
    <message>
        <source>Declarar &amp;Rendición</source>
        <translation>&amp;Declare Surrender</translation>
    </message>
    <message>
        <source>&amp;Opciones</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Lista de Movimientos</source>
        <translation>List of Moves</translation>
    </message>
    <message>
        <source>A&amp;yuda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Reglas del juego</source>
        <translation>&amp;Rules of the Game</translation>
    </message>
    <message>
        <source>&amp;Acerca de</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>¿Está seguro de salir y cerrar todo?</source>
        <translation>Are you sure you want to quit and close everything?</translation>
    </message>
    <message>
        <source>Partidas Rec&amp;ientes</source>
        <translation>Rec&amp;ent Games</translation>
    </message>
    <message>
        <source>Hay una partida sin terminar. ¿Continuarla?</source>
        <translation>There is an unfinished game. Continue it?</translation>
    </message>
    <message>
        <source>No se puede guardar la partida en curso en &quot;%1&quot; (%2). El juego sigue, pero si el programa se cierra de golpe se perderá.</source>
        <translation>The game in progress cannot be saved in &quot;%1&quot; (%2). The game goes on, but if the program is closed suddenly it will be lost.</translation>
    </message>
    <message>
        <source>La partida se juega con sus propias opciones: &quot;Permitir más de 1 Bandera&quot; %1 y %2 movimientos por Turno. Las opciones vuelven a ser las de antes al cerrar el Tablero.</source>
        <translation>The game is played with its own options: &quot;Allow more than 1 Flag&quot; %1 and %2 moves per Turn. The options go back to what they were when the Board is closed.</translation>
    </message>
    <message>
        <source>desactivada</source>
        <translation>off</translation>
    </message>
    <message>
        <source>activada</source>
        <translation>on</translation>
    </message>
    <message>
        <source>El archivo &quot;%1&quot; ya no está: se quita de las partidas recientes.</source>
        <translation>The file &quot;%1&quot; is no longer there: it is taken off the recent games.</translation>
    </message>
    <message>
        <source>La lista de movimientos de esta partida no se pudo recuperar: %1 La partida se carga sin ella.</source>
        <translation>The list of moves of this game could not be brought back: %1 The game is loaded without it.</translation>
    </message>
    <message>
        <source>&amp;Analizar Partida</source>
        <translation>&amp;Analyse Game</translation>
    </message>
    <message>
        <source>&amp;Rápido</source>
        <translation>&amp;Quick</translation>
    </message>
    <message>
        <source>A &amp;fondo</source>
        <translation>&amp;Thorough</translation>
    </message>
    <message>
        <source>De&amp;tener Análisis</source>
        <translation>S&amp;top Analysis</translation>
    </message>
    <message>
        <source>&amp;Siguiente Jugada Marcada</source>
        <translation>&amp;Next Marked Move</translation>
    </message>
    <message>
        <source>J&amp;ugada Marcada Anterior</source>
        <translation>Pre&amp;vious Marked Move</translation>
    </message>
    <message>
        <source>E&amp;xportar Análisis</source>
        <translation>E&amp;xport Analysis</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Gráfico de la ventaja</source>
        <translation>Graph of the advantage</translation>
    </message>
    <message>
        <source>Analizando: jugada %1 de %2</source>
        <extracomment>Progress of the analysis: moves done of all there are.</extracomment>
        <translation>Analysing: move %1 of %2</translation>
    </message>
    <message>
        <source>Análisis detenido: %1 de %2 jugadas</source>
        <translation>Analysis stopped: %1 of %2 moves</translation>
    </message>
    <message>
        <source>Jugador %1: precisión %2 % · ?? %3 · ? %4 · ?! %5</source>
        <extracomment>A player&apos;s accuracy, then how many moves got each mark.</extracomment>
        <translation>Player %1: accuracy %2 % · ?? %3 · ? %4 · ?! %5</translation>
    </message>
    <message>
        <source>Exportar Análisis</source>
        <translation>Export Analysis</translation>
    </message>
    <message>
        <source>No se puede guardar el archivo &quot;%1&quot; (%2).</source>
        <translation>Cannot save the file &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>¿Rendirse? El Jugador %1 pierde la partida y el Jugador %2 la gana.</source>
        <extracomment>Asked before the player in turn gives the game up; No is the default.</extracomment>
        <translation>Resign? Player %1 loses the game and Player %2 wins it.</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Quit</translation>
    </message>
</context>
<context>
    <name>frmReglas</name>
    <message>
        <source>No se mueve nunca. Quien pierde su bandera (la última, si se permite más de una) pierde la partida.</source>
        <translation>Never moves. Whoever loses their flag (the last one, if more than one is allowed) loses the game.</translation>
    </message>
    <message>
        <source>Una casilla hacia adelante, recta o en diagonal; nunca hacia los lados ni hacia atrás. En la última fila ya no puede moverse.</source>
        <translation>One square forward, straight or diagonally; never sideways or backwards. On the last row it can no longer move.</translation>
    </message>
    <message>
        <source>Una casilla en cualquiera de las cuatro diagonales.</source>
        <translation>One square along any of the four diagonals.</translation>
    </message>
    <message>
        <source>Una casilla en línea recta: adelante, atrás, a la izquierda o a la derecha.</source>
        <translation>One square in a straight line: forward, backward, left or right.</translation>
    </message>
    <message>
        <source>Una casilla en cualquiera de las ocho direcciones.</source>
        <translation>One square in any of the eight directions.</translation>
    </message>
    <message>
        <source>Reglas del juego</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>%1 es un juego de captura de la bandera para dos jugadores, en un tablero de 5x5, 6x6, 7x7 u 8x8 casillas. El Jugador 1 (azul) juega desde abajo hacia arriba y el Jugador 2 (rojo), desde arriba hacia abajo. Los dos ejércitos se ven siempre enteros: nada queda oculto.</source>
        <translation>%1 is a capture-the-flag game for two players, on a board of 5x5, 6x6, 7x7 or 8x8 squares. Player 1 (blue) plays from the bottom up and Player 2 (red) from the top down. Both armies are always in full view: nothing is hidden.</translation>
    </message>
    <message>
        <source>En &lt;b&gt;Nuevo Juego&lt;/b&gt; se coloca el ejército del Jugador 1, unidad a unidad. Cada unidad colocada se repite al momento para el Jugador 2 en la casilla simétrica, así que los dos ejércitos son iguales. Salvo que las opciones lo permitan, las unidades van en las dos filas de abajo y hay una sola bandera. El botón derecho quita una unidad y su gemela.</source>
        <translation>In &lt;b&gt;New Game&lt;/b&gt; Player 1&apos;s army is set out, unit by unit. Each unit placed is repeated at once for Player 2 on the symmetric square, so both armies are the same. Unless the options allow otherwise, the units go in the two bottom rows and there is a single flag. The right button removes a unit and its twin.</translation>
    </message>
    <message>
        <source>Después los jugadores se turnan. En cada turno se hacen tantos movimientos como diga la opción «movimientos por Turno» (de 1 a 5), con cualquiera de las propias unidades. Cada unidad avanza una sola casilla por movimiento, sin saltar sobre otras.</source>
        <translation>Then the players take turns. Each turn has as many moves as the option “moves per Turn” says (1 to 5), with any of the player’s own units. Each unit advances a single square per move, without jumping over others.</translation>
    </message>
    <message>
        <source>La unidad que entra en una casilla enemiga captura la unidad que la ocupa, sea del tipo que sea. Gana quien captura la bandera enemiga (la última, si se permite más de una bandera) o la última unidad enemiga que no sea una bandera.</source>
        <translation>A unit that enters an enemy square captures the unit on it, whatever its type. The winner is whoever captures the enemy flag (the last one, if more than one flag is allowed) or the last enemy unit that is not a flag.</translation>
    </message>
    <message>
        <source>En el juego en red, las dos computadoras deben usar las mismas opciones: los mismos movimientos por turno y la misma opción de banderas.</source>
        <translation>In network play, both computers must use the same options: the same moves per turn and the same flag option.</translation>
    </message>
    <message>
        <source>Las unidades</source>
        <translation>The units</translation>
    </message>
    <message>
        <source>Jugador 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Jugador 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Unidad</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Cómo se mueve</source>
        <translation>How it moves</translation>
    </message>
    <message>
        <source>%1 del Jugador %2</source>
        <translation>Player %2&apos;s %1</translation>
    </message>
    <message>
        <source>Con el teclado</source>
        <translation>With the keyboard</translation>
    </message>
    <message>
        <source>Ctrl+N abre Nuevo Juego, Ctrl+O carga un juego y Ctrl+S lo guarda. En Nuevo Juego, las teclas 1 a 5 eligen la unidad (de arriba abajo: Infantería, Caballería, Elefante, General, Bandera), las flechas mueven el cursor del tablero, Espacio o Intro colocan la unidad elegida y Supr quita la unidad bajo el cursor y su gemela. El tabulador recorre la lista de tamaños, las unidades y los botones.</source>
        <translation>Ctrl+N opens New Game, Ctrl+O loads a game and Ctrl+S saves it. In New Game, the keys 1 to 5 choose the unit (top to bottom: Infantry, Cavalry, Elephant, General, Flag), the arrow keys move the board cursor, Space or Enter place the chosen unit and Delete removes the unit under the cursor and its twin. Tab goes through the size list, the units and the buttons.</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>En la Lista de Movimientos (Ctrl+L), las flechas, Inicio, Fin, Re Pág y Av Pág muestran en el Tablero la posición de cada jugada; Fin vuelve a la partida. F8 y Mayús+F8 van a la jugada marcada siguiente y a la anterior.</source>
        <translation>In the List of Moves (Ctrl+L), the arrows, Home, End, Page Up and Page Down show on the Board the position of each move; End goes back to the game. F8 and Shift+F8 go to the next and the previous marked move.</translation>
    </message>
    <message>
        <source>El análisis de la partida</source>
        <translation>The analysis of the game</translation>
    </message>
    <message>
        <source>Ctrl+W o Ctrl+F4 cierran la ventana activa: Nuevo Juego, el Tablero, las Opciones o estas reglas.</source>
        <translation>Ctrl+W or Ctrl+F4 closes the active window: New Game, the Board, the Options or these rules.</translation>
    </message>
    <message>
        <source>El curso de la partida</source>
        <translation>The course of a game</translation>
    </message>
    <message>
        <source>Un jugador que no puede mover ninguna unidad pasa: el turno va al otro jugador, y un aviso lo dice. Si ninguno de los dos puede mover, el juego termina en tablas.</source>
        <translation>A player who cannot move any unit passes: the turn goes to the other player, and a message says so. If neither player can move, the game ends in a draw.</translation>
    </message>
    <message>
        <source>Contra la computadora, cuando la posición se repite tres veces o pasan 100 movimientos sin que nadie capture, la computadora ofrece tablas. Si se aceptan, el juego termina en tablas; si no, sigue, y la oferta vuelve solo cuando se cumpla de nuevo la condición.</source>
        <translation>Against the computer, when the position comes up a third time or 100 moves go by without a capture, the computer offers a draw. Accepted, the game ends in a draw; refused, it goes on, and the offer comes back only when the condition is met again.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Deshacer&lt;/b&gt; (Ctrl+Z) quita el último movimiento y &lt;b&gt;Rehacer&lt;/b&gt; (Ctrl+Y o Ctrl+Mayús+Z) lo vuelve a hacer; contra la computadora, su respuesta se deshace junto con el movimiento anterior. &lt;b&gt;Sugerir Movimiento&lt;/b&gt; marca en naranja el mejor movimiento que encuentra la computadora para el jugador en turno, sin hacerlo. Al terminar un juego, &lt;b&gt;Revancha&lt;/b&gt; vuelve a empezarlo con las mismas unidades. En el juego en red no hay deshacer ni revancha.</source>
        <translation>&lt;b&gt;Undo&lt;/b&gt; (Ctrl+Z) takes back the last move and &lt;b&gt;Redo&lt;/b&gt; (Ctrl+Y or Ctrl+Shift+Z) makes it again; against the computer, its reply is undone together with the move before it. &lt;b&gt;Suggest Move&lt;/b&gt; marks in orange the best move the computer finds for the player in turn, without making it. When a game is over, &lt;b&gt;Rematch&lt;/b&gt; starts it again with the same units. Network play has neither undo nor rematch.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Declarar Rendición&lt;/b&gt; está disponible para una persona en su turno, con el juego en curso. El juego pregunta antes (la respuesta propuesta es No) y, si se confirma, gana el otro jugador. En el juego en red la rendición viaja por el archivo compartido y la otra computadora muestra su victoria.</source>
        <translation>&lt;b&gt;Declare Surrender&lt;/b&gt; is there for a person in turn while the game is in progress. The game asks first (No is the answer offered) and, once confirmed, the other player wins. In network play the resignation travels through the shared file and the other computer shows its win.</translation>
    </message>
    <message>
        <source>Cada unidad que se mueve se desliza a su casilla, y la unidad capturada se desvanece; la opción «Animar los movimientos» de Opciones lo quita. Una tecla o un movimiento nuevo acaba el deslizamiento al momento.</source>
        <translation>Each unit that moves slides to its square, and a captured unit fades away; the option “Animate the moves” in Options turns this off. A key or a new move finishes the slide at once.</translation>
    </message>
    <message>
        <source>Junto al tablero, los números de fila (a la derecha) y de columna (debajo) son los que la Lista de Movimientos da entre paréntesis: «16 (4,1)» es la casilla 16, en la fila 4 y la columna 1.</source>
        <translation>Beside the board, the row numbers (on the right) and the column numbers (below) are those the List of Moves gives in brackets: “16 (4,1)” is square 16, in row 4 and column 1.</translation>
    </message>
    <message>
        <source>En el Tablero, las flechas mueven el cursor. Espacio o Intro sobre una unidad propia la eligen, y sobre una casilla marcada hacen el movimiento. Escape quita la elección; mientras se ve una jugada pasada, Escape o Fin vuelven a la partida.</source>
        <translation>On the game board, the arrow keys move the cursor. Space or Enter on one of your own units selects it, and on a marked square makes the move. Escape drops the selection; while a past move is shown, Escape or End goes back to the game.</translation>
    </message>
    <message>
        <source>Ctrl+Z deshace y Ctrl+Y (o Ctrl+Mayús+Z) rehace. F1 abre estas reglas. Escape cierra las Opciones. Ctrl+Q (Salir, al final del menú Juego) cierra el programa, con la misma pregunta que su ventana.</source>
        <translation>Ctrl+Z undoes and Ctrl+Y (or Ctrl+Shift+Z) redoes. F1 opens these rules. Escape closes the Options. Ctrl+Q (Quit, at the end of the Game menu) closes the program, with the same question as its window.</translation>
    </message>
</context>
</TS>
