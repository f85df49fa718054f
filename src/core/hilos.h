// What the game's own threads tell the system about themselves: a name that
// `top -H` and a profiler show, and how they give way to the window.
#pragma once

// A name of at most 15 characters, as the system keeps it; longer ones are cut.
void NombrarHilo(const char* nombre);

enum class Cortesia {
  // Runs only where nothing else wants the processor: the search's helpers
  // and the endgame table makers.
  Ociosa,
  // Keeps its share but never takes the processor from one that wakes: the analysis.
  Lote,
};

// For the calling thread; where the system has no such thing, nothing.
void CederProcesador(Cortesia cortesia);

// Keeps the calling thread, and those it starts, off one processor of those
// the program may use, so that the window always finds one free when it
// wakes. Each thread of the engine calls it first; with one processor, nothing.
void DejarProcesadorALaVentana();
