// Whatever language the windows speak, what the game writes is the same:
// another computer, or another player's copy of the game, reads these files.
#include <QCheckBox>
#include <QRegularExpression>

#include "core/disco.h"
#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "ui/frmOpciones.h"
#include "ui/idioma.h"

namespace {

struct Escrito {
  std::string juego;
  std::string plantilla;
  std::string configuracion;
  QStringList nombresPropuestos;  // without the date and time, which differ between runs
  QStringList patronesFiltros;    // what the dialog lists, without the caption
};

class MismosArchivos : public EntornoVentanas {
 protected:
  std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }

  Escrito EscribirTodoEn(Idioma idioma, const std::string& sufijo) {
    Traducciones traducciones;
    EXPECT_TRUE(traducciones.Instalar(idioma));
    principal.reset();
    EscribirConfig("0;0;10;1;\r\n");
    frmPrincipal& w = Arrancar();

    DimensionarTablero(estado, 6);
    CalcularPosiciones(estado, 240, 1200);
    estado.Casillas[31] = {1, GEN, 0, 0, 0, 0};
    estado.Casillas[6] = {2, GEN, 0, 0, 0, 0};
    estado.Casillas[33] = {1, BAN, 0, 0, 0, 0};
    estado.Casillas[4] = {2, BAN, 0, 0, 0, 0};
    CalcularPosiciones(estado, 240, 1200);
    estado.JugadorActual = 2;

    dialogo.llamadas.clear();
    dialogo.respuestas = {QString::fromStdString(Ruta("juego-" + sufijo)),
                          QString::fromStdString(Ruta("plantilla-" + sufijo))};
    w.mnuGuardarJuego_Click();
    w.mnuGuardarPlantilla_Click();

    w.mnuOpciones->trigger();
    Procesar();
    if (frmOpciones* opciones = w.Opciones()) opciones->chkPermitirBanderas->click();
    Procesar();

    Escrito e;
    e.juego = LeerArchivo(Ruta("juego-" + sufijo + ".txt")).value_or("<sin archivo>");
    e.plantilla = LeerArchivo(Ruta("plantilla-" + sufijo + ".txt")).value_or("<sin archivo>");
    e.configuracion = LeerArchivo(Ruta("VelmoraTarvonOTZ.cfg")).value_or("<sin archivo>");
    const QRegularExpression patron(QStringLiteral("\\(([^)]*)\\)$"));
    for (const auto& llamada : dialogo.llamadas) {
      e.nombresPropuestos << llamada.peticion.nombre.chopped(std::min<qsizetype>(19, llamada.peticion.nombre.size()));
      for (const QString& filtro : llamada.peticion.filtros) e.patronesFiltros << patron.match(filtro).captured(1);
    }
    EXPECT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join("\n").toStdString();
    principal.reset();
    return e;
  }
};

TEST_F(MismosArchivos, PartidaPlantillaAjustesYNombresSonLosMismosEnIngles) {
  const Escrito espanol = EscribirTodoEn(Idioma::Espanol, "es");
  const Escrito ingles = EscribirTodoEn(Idioma::Ingles, "en");

  EXPECT_EQ(espanol.juego, TextoPartida(estado));
  EXPECT_EQ(ingles.juego, espanol.juego);
  EXPECT_EQ(ingles.plantilla, espanol.plantilla);
  EXPECT_EQ(espanol.configuracion, "1;0;10;1;0;3;\r\n");
  EXPECT_EQ(ingles.configuracion, espanol.configuracion);
  EXPECT_EQ(espanol.nombresPropuestos, (QStringList{"JuegoGuardado-", "Plantilla-"}));
  EXPECT_EQ(ingles.nombresPropuestos, espanol.nombresPropuestos);
  EXPECT_EQ(espanol.patronesFiltros, (QStringList{"*.txt", "*", "*.txt", "*"}));
  EXPECT_EQ(ingles.patronesFiltros, espanol.patronesFiltros);
}

}  // namespace
