<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Idioma</name>
    <message>
        <source>del sistema</source>
        <translation>system default</translation>
    </message>
</context>
</TS>
