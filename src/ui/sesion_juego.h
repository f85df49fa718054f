// One game from its start to its close, across every rebuild of the game
// window: the game itself, the computer that plays in it and the dispatcher
// that brings the computer's answers back. The main window owns it; the game
// window, the list of moves and the menus are its views.
#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "computadora.h"
#include "juego/analisis.h"
#include "juego/partida_en_curso.h"

class SesionJuego : public QObject, private VistaPartida {
 public:
  // `dueno` hears everything the game says, and alone answers its questions;
  // the game window, while one is open, hears what it draws.
  SesionJuego(Principal& estado, VistaPartida& dueno, std::unique_ptr<Computadora> computadora,
              const AjustesComputadora& ajustes, const Asientos& asientos, std::uint64_t semilla);
  ~SesionJuego() override;
  SesionJuego(const SesionJuego&) = delete;
  SesionJuego& operator=(const SesionJuego&) = delete;

  PartidaEnCurso& Partida() { return *partida_; }
  const PartidaEnCurso& Partida() const { return *partida_; }
  Principal& Estado() { return estado_; }
  const AjustesComputadora& Ajustes() const { return ajustes_; }

  // The open game window, or none while it is closed or being rebuilt.
  void FijarVentana(VistaPartida* ventana) { ventana_ = ventana; }

  // What a rebuilt window takes over from the one before: how many moves in
  // effect screen readers have been told, and the square of the keyboard's cursor.
  std::size_t jugadasAnunciadas = 0;
  int casillaCursor = 0;

  // The analysis of the game as far as it has got, kept with its story; none
  // before one is asked for, or once the game has gone another way.
  const AnalisisPartida* Analisis() const { return analisis_ ? &*analisis_ : nullptr; }
  bool Analizando() const { return analizador_.Analizando(); }
  std::size_t AnalisisHechas() const { return analizador_.Hechas(); }
  std::size_t AnalisisTotal() const { return analizador_.Total(); }
  // Analyses the moves in effect off this thread; false, with the reason,
  // when there is nothing to analyse.
  bool EmpezarAnalisis(const OpcionesAnalisis& opciones, std::string* motivo = nullptr);
  // Keeps what is done.
  void DetenerAnalisis();
  // An analysis kept with the story, given back with it.
  void FijarAnalisis(std::optional<AnalisisPartida> analisis);
  // Told on this thread whenever the analysis moves on (the move that was
  // analysed), or starts, ends or goes (nothing).
  std::function<void(std::optional<std::size_t> jugada)> alCambiarAnalisis;

 private:
  void CasillasCambiadas(const std::vector<int>& casillas) override;
  void JugadasCambiadas(std::size_t desde) override;
  void EstadoCambiado() override;
  void TurnoTerminado(int jugador) override;
  void PartidaTerminada(const FinJuego& fin) override;
  void Informar(const std::string& texto) override;
  bool PreguntarTablas() override;
  void JugadaComputadoraAnunciada(motor::Jugada jugada) override;
  void SugerenciaEncontrada(motor::Jugada jugada) override;

  Principal& estado_;
  VistaPartida& dueno_;
  VistaPartida* ventana_ = nullptr;
  const AjustesComputadora& ajustes_;
  std::unique_ptr<Computadora> computadora_;
  DespachadorQt despachador_{this};
  std::unique_ptr<PartidaEnCurso> partida_;
  std::optional<AnalisisPartida> analisis_;
  // After the dispatcher it answers through, so that it stops first.
  Analizador analizador_{despachador_};

  void AvisarAnalisis(std::optional<std::size_t> jugada = std::nullopt);
  // Moves undone and others made: the analysis no longer tells of this game.
  void ComprobarAnalisis();
};
