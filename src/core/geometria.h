// The board's geometry as the game gives it, in twips: every window places
// its board picture, and every unit inside a square, by these numbers, and
// saved games and templates carry the positions they give.
#pragma once

// The board picture's top-left corner in its window.
inline constexpr int TopTableroTwips = 240;
inline constexpr int LeftTableroTwips = 1200;
// The side of a square, and a unit picture's offset inside it, as the game
// starts (Principal keeps the values in use).
inline constexpr int LadoCasillaTwipsInicial = 1180;
inline constexpr int MargenTwipsInicial = 140;
