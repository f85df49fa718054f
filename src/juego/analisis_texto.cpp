// The analysis as text: the block kept after the game's story, and what
// people read of it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analisis.h"
#include "core/tablero.h"
#include "engine/evaluacion.h"
#include "lineas.h"
#include "nombres.h"

namespace {

// The writer, the reader and SepararAnalisis all rely on this word, so changing it would leave
// blocks already saved unrecognised.
constexpr std::string_view Cabecera = "VTO-ANALISIS";
// LeerAnalisis takes this number and no other, so a change in the lines or their fields needs a
// new one.
constexpr int Version = 1;
constexpr int DistanciaMaxima = 100'000;

// The class is read first because it decides the range of the value after it. Gana and Pierde
// leave the switch for the shared range of 0 to DistanciaMaxima, so a negative distance is
// refused.
bool LeerValoracion(LectorLineas& l, Valoracion& v) {
  if (!l.Leer(0, 3, v.clase)) return false;
  switch (v.clase) {
    case Valoracion::Clase::Puntos:
      return l.Leer(-motor::Infinito, motor::Infinito, v.valor);
    case Valoracion::Clase::Tablas:
      return l.Leer(0, 0, v.valor);
    case Valoracion::Clase::Gana:
    case Valoracion::Clase::Pierde:
      break;
  }
  return l.Leer(0, DistanciaMaxima, v.valor);
}

// An origin of 0 stands for no best move; the other three fields must then be 0 too, and `mejor`
// stays as the caller passed it. Otherwise it is set only once the whole move has been read.
bool LeerMejor(LectorLineas& l, int casillas, std::optional<MejorJugada>& mejor) {
  MejorJugada m;
  if (!l.Leer(0, casillas, m.origen)) return false;
  if (m.origen == 0) return l.Leer(0, 0, m.destino) && l.Leer(0, 0, m.tipo) && l.Leer(0, 0, m.capturada);
  // capturada starts at 0 because a move need not take anything; tipo starts at INF because some
  // unit has to move.
  if (!l.Leer(1, casillas, m.destino) || !l.Leer(INF, GEN, m.tipo) || !l.Leer(0, GEN, m.capturada)) return false;
  mejor = m;
  return true;
}

// Capital A to F are refused, and so is any length but 16, which leaves each key a single accepted
// spelling.
bool HuellaValida(std::string_view h) {
  return h.size() == 16 &&
         std::all_of(h.begin(), h.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// The fields of each line must match the counts LeerAnalisis passes to Linea: 5 for partida, 1 for
// jugadas, 12 for each j and 0 for fin. An interrupted analysis is written the same way, with
// fewer j lines than juzgables.
std::string TextoAnalisis(const AnalisisPartida& a) {
  std::string texto = std::string(Cabecera) + ';' + std::to_string(Version) + ";\r\n";
  // Joined by hand because huella is text, while the lines holding just numbers go through
  // LineaDeCampos.
  texto += "partida;" + a.huella + ';' + std::to_string(a.lado) + ';' + std::to_string(a.total) + ';' +
           std::to_string(a.juzgables) + ';' + std::to_string(static_cast<int>(a.nivel)) + ";\r\n";
  texto += LineaDeCampos("jugadas", {static_cast<long long>(a.jugadas.size())});
  for (const AnalisisJugada& j : a.jugadas) {
    // A missing best move becomes a default MejorJugada, whose four zeros LeerMejor turns back
    // into nothing.
    const MejorJugada m = j.mejor.value_or(MejorJugada{});
    texto += LineaDeCampos("j", {static_cast<long long>(j.indice), j.jugador, j.origen, j.destino,
                                 static_cast<int>(j.antes.clase), j.antes.valor, static_cast<int>(j.despues.clase),
                                 j.despues.valor, m.origen, m.destino, m.tipo, m.capturada});
  }
  return texto + "fin;\r\n";
}

std::optional<AnalisisPartida> LeerAnalisis(std::string_view texto, std::string* motivo) {
  const auto fallo = [&](const std::string& por) -> std::optional<AnalisisPartida> {
    if (motivo) *motivo = por;
    return std::nullopt;
  };
  if (texto.size() > TamanoMaximoHistoria) return fallo(Traducir("Historia", "es demasiado grande"));
  LectorLineas l(texto, true);
  AnalisisPartida a;
  // Called on the spot: any check inside can leave with false, and the one test after it reports
  // the reason and drops the half-filled `a`.
  const auto leido = [&]() -> bool {
    int version = 0;
    if (!texto.starts_with(std::string(Cabecera) + ';') || !l.Linea(Cabecera, 1))
      return l.Fallo(Traducible("Analisis", "no es un análisis de este programa"));
    // Any positive version is read first, so that a block of another version fails with its own
    // reason and not as a number out of range.
    if (!l.Leer(1, std::numeric_limits<int>::max(), version)) return false;
    if (version != Version) return l.Fallo(Traducible("Historia", "es de otra versión del programa"));
    if (!l.Linea("partida", 5)) return false;
    a.huella = std::string(l.Texto());
    if (!HuellaValida(a.huella)) return l.Fallo(Traducible("Analisis", "la clave de la partida no vale"));
    // Each limit rests on a value read earlier: total bounds juzgables, which bounds the number of
    // j lines, and lado gives the squares, 1 to 25 for a side of 5.
    if (!l.Leer(LadoMinimo, LadoMaximo, a.lado) || !l.Leer(0, JugadasMaximasHistoria, a.total) ||
        !l.Leer(0, static_cast<long long>(a.total), a.juzgables) || !l.Leer(0, 1, a.nivel))
      return false;
    std::size_t cuantas = 0;
    if (!l.Linea("jugadas", 1) || !l.Leer(0, static_cast<long long>(a.juzgables), cuantas)) return false;
    const int casillas = a.lado * a.lado;
    for (std::size_t k = 0; k < cuantas; ++k) {
      AnalisisJugada j;
      // Indices must rise: after a move with indice 6 the next may be 7 or more, so repeated or
      // disordered moves are refused. Gaps are allowed. With total at 0 the count is 0 too, and
      // the upper limit of -1 is never used.
      const long long desde = a.jugadas.empty() ? 0 : static_cast<long long>(a.jugadas.back().indice) + 1;
      if (!l.Linea("j", 12) || !l.Leer(desde, static_cast<long long>(a.total) - 1, j.indice) ||
          !l.Leer(1, 2, j.jugador) || !l.Leer(1, casillas, j.origen) || !l.Leer(1, casillas, j.destino) ||
          !LeerValoracion(l, j.antes) || !LeerValoracion(l, j.despues) || !LeerMejor(l, casillas, j.mejor))
        return false;
      // Needs the squares, both scores and the best move already filled in, so it comes after all
      // the reads of the line.
      Juzgar(j);
      a.jugadas.push_back(j);
    }
    if (!l.Linea("fin", 0)) return false;
    return l.Terminado() || l.Fallo(Traducible("Historia", "sigue después del final"));
  }();
  if (!leido) return fallo(Traducir("Historia", l.Motivo()));
  return a;
}

// Takes the first place where the word begins a line; one found in the middle of a line is passed
// over and the search goes on from the next character. The version is not looked at here, so a
// block of another version is still split off and left for LeerAnalisis to refuse. Both parts are
// views into `archivo`, which must outlive them.
PartesHistoria SepararAnalisis(std::string_view archivo) {
  // No line of a story starts so: its settings line starts with its name.
  for (std::size_t p = archivo.find(Cabecera); p != std::string_view::npos; p = archivo.find(Cabecera, p + 1))
    if (p == 0 || archivo[p - 1] == '\n' || archivo[p - 1] == '\r') return {archivo.substr(0, p), archivo.substr(p)};
  return {archivo, {}};
}

namespace {

// Takes a fraction of 1, not a percentage, and rounds to a whole number: 0.354 gives "35 %".
std::string Porcentaje(double p) { return std::to_string(static_cast<int>(std::lround(100 * p))) + " %"; }

// TextoJugada wants a board and a recorded move, so the best move is copied into a record and
// given a board of the right size, with no game played on it.
std::string TextoMejor(int lado, const MejorJugada& m) {
  Principal p;
  DimensionarTablero(p, lado);
  RegistroJugada r;
  r.origen = m.origen;
  r.destino = m.destino;
  r.tipo = m.tipo;
  r.capturada = m.capturada;
  return TextoJugada(p, r);
}

// Characters, not bytes, for the columns of the plain text.
std::size_t Ancho(std::string_view s) {
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are not counted:
  // "Infantería" has 11 bytes but a width of 10.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Text already as wide as the column comes back whole, with no space added. The test also keeps
// the unsigned subtraction from wrapping round.
std::string Rellenar(std::string s, std::size_t ancho) {
  const std::size_t a = Ancho(s);
  if (a < ancho) s.append(ancho - a, ' ');
  return s;
}

}  // namespace

std::string TextoValoracion(const Valoracion& v) {
  if (Ganada(v) || Perdida(v)) {
    // A forced line keeps its distance inside the score: GanarEn - 5 gives 5, "gana en 5", and
    // -(GanarEn - 3) gives 3, "pierde en 3". Exact results hold the distance as it is.
    const int d = v.clase == Valoracion::Clase::Puntos ? motor::GanarEn - std::abs(v.valor) : v.valor;
    if (d == 0) return Ganada(v) ? Traducir("Analisis", "ganada") : Traducir("Analisis", "perdida");
    return Formatear(Ganada(v) ? Traducir("Analisis", "gana en %1") : Traducir("Analisis", "pierde en %1"),
                     {std::to_string(d)});
  }
  if (v.clase == Valoracion::Clase::Tablas) return Traducir("Analisis", "tablas");
  // Hundredths are rounded to tenths: 134 becomes 13 and "+1,3", -46 becomes -5 and "−0,5". The
  // sign is taken from the rounded number, so -4 gives "0,0" without a minus, and apart from the
  // digits, because -5 / 10 is 0 and would lose it.
  const long decimas = std::lround(v.valor / 10.0);
  const std::string signo = decimas > 0 ? "+" : decimas < 0 ? "−" : "";
  return signo + Formatear(Traducir("Analisis", "%1,%2"),
                           {std::to_string(std::abs(decimas) / 10), std::to_string(std::abs(decimas) % 10)});
}

std::string TextoAccesibleJugada(const AnalisisPartida& a, const AnalisisJugada& j) {
  std::string texto =
      Formatear(Traducir("Analisis", "Jugada %1, %2"), {std::to_string(j.indice + 1), NombreMarca(j.marca)});
  // An Imprecision is announced without its better move; TextoAnalisisLegible gives one for any
  // mark.
  if (j.mejor && (j.marca == Marca::Error || j.marca == Marca::ErrorGrave))
    texto += Formatear(Traducir("Analisis", ": mejor era %1"), {TextoMejor(a.lado, *j.mejor)});
  const double p = ProbabilidadDeGanar(j.despues);
  // The chance belongs to whoever moved, so for player 2 it is turned round: 0.65 for them is read
  // out as 35 % for player 1.
  return texto + ". " +
         Formatear(Traducir("Analisis", "Probabilidad de ganar del Jugador 1: %1."),
                   {Porcentaje(j.jugador == 1 ? p : 1 - p)});
}

// Both arguments must be of the same game, since moves and their analysis are paired by index
// alone.
std::string TextoAnalisisLegible(const HistoriaPartida& h, const AnalisisPartida& a) {
  const std::string fin = "\r\n";
  Principal p;
  DimensionarTablero(p, h.inicio.lado);
  const std::string lado = std::to_string(h.inicio.lado);
  std::string texto = Traducir("Analisis", "Análisis de la partida") + fin;
  texto += Formatear(
               Traducir("Analisis", "Tablero de %1x%1, movimientos por turno: %2. Análisis %3: %4 nodos por posición."),
               {lado, std::to_string(h.movPorTurno), NombreNivelAnalisis(a.nivel),
                std::to_string(Presupuesto(a.nivel).nodos)}) +
           fin;
  texto += Traducir("Analisis",
                    "Tras cada jugada, la valoración y la probabilidad de ganar del Jugador 1 (positiva cuando va "
                    "ganando).") +
           fin + fin;
  // The story may have grown or gone back since it was analysed. The smallest of the three counts
  // keeps to moves that both sides cover and keeps every index within h.pasos.
  const std::size_t total = std::min({a.total, h.hechas, h.pasos.size()});
  std::vector<std::string> cabezas;
  std::size_t ancho = 0;
  // A first pass builds all the headings, because the column width has to be known before the
  // first line is written.
  for (std::size_t k = 0; k < total; ++k) {
    const RegistroJugada& r = h.pasos[k].jugada;
    cabezas.push_back(std::to_string(k + 1) + ". " + NombreJugador(r.jugador) + ": " + TextoJugada(p, r));
    ancho = std::max(ancho, Ancho(cabezas.back()));
  }
  for (std::size_t k = 0; k < total; ++k) {
    std::string linea = Rellenar(cabezas[k], ancho + 2);
    if (const AnalisisJugada* j = a.DeJugada(k)) {
      // Scores are kept for the player who moved; turning player 2's round lets the whole column
      // be read from player 1's side.
      const Valoracion delUno = j->jugador == 1 ? j->despues : Contraria(j->despues);
      // An unmarked move still takes its four columns, so the scores stay aligned.
      linea += Rellenar(SimboloMarca(j->marca), 4) + Rellenar(TextoValoracion(delUno), 12) + "(" +
               Porcentaje(ProbabilidadDeGanar(delUno)) + ")";
      if (j->marca != Marca::Ninguna && j->mejor)
        linea += "  " + Formatear(Traducir("Analisis", "mejor: %1"), {TextoMejor(a.lado, *j->mejor)});
    } else if (!h.pasos[k].jugada.posicionNueva) {
      linea += Traducir("Analisis", "(sin analizar)");
    }
    while (!linea.empty() && linea.back() == ' ') linea.pop_back();
    texto += linea + fin;
  }
  texto += fin;
  for (int jugador : {1, 2}) {
    const ResumenJugador r = a.Resumen(jugador);
    texto +=
        Formatear(Traducir("Analisis",
                           "%1: precisión %2. Imprecisiones: %3. Errores: %4. Errores graves: %5. "
                           "Jugadas analizadas: %6."),
                  {NombreJugador(jugador), Porcentaje(r.precision / 100),
                   std::to_string(r.marcas[static_cast<std::size_t>(Marca::Imprecision)]),
                   std::to_string(r.marcas[static_cast<std::size_t>(Marca::Error)]),
                   std::to_string(r.marcas[static_cast<std::size_t>(Marca::ErrorGrave)]), std::to_string(r.jugadas)}) +
        fin;
  }
  return texto + fin + TextoExplicacionAnalisis() + fin;
}

// The budgets, the curve and the mark limits come from the constants, so the text follows them.
// The accuracy figures in the last paragraph are fixed words: e^(-10/25) is 0.67 and e^(-20/25) is
// 0.45, so a change in PrecisionJugada must be made here as well.
std::string TextoExplicacionAnalisis() {
  const auto n = [](auto v) { return std::to_string(v); };
  const std::string parrafo = "\r\n\r\n";
  return Formatear(Traducir("Analisis",
                            "El análisis valora cada posición con el mismo esfuerzo fijo, %1 nodos en Rápido y %2 en "
                            "A fondo, así que sale igual en cualquier computadora. En los finales de 5x5 con pocas "
                            "unidades usa las tablas de finales, que dan el resultado exacto: gana en tantos "
                            "movimientos, tablas o pierde."),
                   {n(Presupuesto(NivelAnalisis::Rapido).nodos), n(Presupuesto(NivelAnalisis::AFondo).nodos)}) +
         parrafo +
         Formatear(Traducir("Analisis",
                            "Una valoración v, en centésimas de infantería a favor de quien mueve, se convierte en "
                            "probabilidad de ganar con la curva P = 1 / (1 + 3^(−v / %1)): con %1 centésimas de "
                            "ventaja se ganan tres partidas de cada cuatro, como se midió en partidas de la "
                            "computadora contra sí misma. Un resultado seguro cuenta 100 %, 50 % (tablas) o 0 %."),
                   {n(PuntosTresDeCuatro)}) +
         parrafo +
         Formatear(Traducir("Analisis",
                            "Cada jugada se compara con la mejor según lo que baja la probabilidad de ganar de quien "
                            "la hace: ?! imprecisión, %1 puntos o más; ? error, %2 o más; ?? error grave, %3 o más. "
                            "En una posición igualada es como perder una caballería, una infantería o un general. "
                            "Para ? y ?? se dice cuál era la mejor. Dejar escapar una victoria segura, como una "
                            "bandera que se podía capturar o un final ganado que queda en tablas o perdido, es siempre "
                            "??; una jugada que mantiene la victoria no se marca nunca."),
                   {n(PerdidaImprecision), n(PerdidaError), n(PerdidaErrorGrave)}) +
         parrafo +
         Traducir("Analisis",
                  "La precisión de un jugador es la media, sobre sus jugadas, de 100 · e^(−p / 25), donde p son los "
                  "puntos de probabilidad perdidos: 100 % sin pérdida, 67 % al perder 10 puntos, 45 % al perder 20.");
}
