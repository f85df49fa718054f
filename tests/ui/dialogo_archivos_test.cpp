// The game's file dialog: names that are not UTF-8 listed and chosen under
// their own bytes, and folders whose files block when read browsed safely.
#include "ui/dialogo_archivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "carpeta_prueba.h"
#include "ui/idioma.h"

namespace {

namespace fs = std::filesystem;

const QString R(QChar::ReplacementCharacter);

QStringList Lista(const frmDialogoArchivos& d) {
  QStringList nombres;
  for (int i = 0; i < d.lstArchivos->count(); ++i) nombres << d.lstArchivos->item(i)->text();
  return nombres;
}

QListWidgetItem* Entrada(const frmDialogoArchivos& d, const QString& texto) {
  const auto items = d.lstArchivos->findItems(texto, Qt::MatchExactly);
  return items.isEmpty() ? nullptr : items.first();
}

class DialogoArchivosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* nombre : {"partida.txt", "plantilla", "b-\xE9.txt", ".oculta.txt", "sub-\xE9/dentro.txt"}) {
      fs::create_directories((carpeta.Ruta() / nombre).parent_path());
      std::ofstream(carpeta.Ruta() / nombre) << "x";
    }
    fs::create_directory_symlink(carpeta.Ruta() / "sub-\xE9", carpeta.Ruta() / "enlace");
  }

  std::unique_ptr<frmDialogoArchivos> Abrir(frmDialogoArchivos::Modo modo, const std::string& carpetaInicial,
                                            const QString& nombre = {}) {
    auto d = std::make_unique<frmDialogoArchivos>(
        nullptr, DialogoArchivos::Peticion{"Cargar Juego", RutaQt(carpetaInicial), nombre, FiltrosArchivosDeTexto()},
        modo);
    d->show();
    return d;
  }

  // Inside the test folder; the folder itself for an empty name.
  std::string Ruta(const std::string& nombre) const {
    return nombre.empty() ? carpeta.Ruta().string() : carpeta / nombre;
  }

  CarpetaDePrueba carpeta{"vto-dialogo"};
};

TEST_F(DialogoArchivosTest, ListaCarpetasPrimeroYCadaNombreConLoQueNoSePuedeMostrar) {
  auto d = Abrir(frmDialogoArchivos::Modo::Abrir, carpeta.Ruta().string());
  EXPECT_EQ(d->Carpeta(), carpeta.Ruta().string());
  EXPECT_EQ(d->txtCarpeta->text(), RutaQt(carpeta.Ruta().string()));
  // The link to a folder is a folder; a hidden file is left out.
  EXPECT_EQ(Lista(*d), (QStringList{"enlace", "sub-" + R, "b-" + R + ".txt", "partida.txt"}));
  d->cboTipo->setCurrentIndex(1);
  EXPECT_EQ(Lista(*d), (QStringList{"enlace", "sub-" + R, "b-" + R + ".txt", "partida.txt", "plantilla"}));
  EXPECT_FALSE(d->lblEstado->isVisible());
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) {
    d->grab().save(QString(capturas) + "/dialogo_archivos.png");
    Traducciones ingles;
    ASSERT_TRUE(ingles.Instalar(Idioma::Ingles));
    auto guardar = Abrir(frmDialogoArchivos::Modo::Guardar, Ruta("no-hay"), "JuegoGuardado-03-02-2021-21-05-07");
    guardar->grab().save(QString(capturas) + "/dialogo_archivos_en.png");
  }
}

// The Latin-1 name is chosen in each way a player chooses a file.
TEST_F(DialogoArchivosTest, UnNombreLatin1SeEligeConSusBytes) {
  const std::vector<std::function<void(frmDialogoArchivos&)>> maneras = {
      [](frmDialogoArchivos& d) { QTest::mouseClick(d.btnAceptar, Qt::LeftButton); },
      [](frmDialogoArchivos& d) { QTest::keyClick(d.lstArchivos, Qt::Key_Return); },
      [](frmDialogoArchivos& d) { QTest::keyClick(d.txtNombre, Qt::Key_Return); },
  };
  for (std::size_t k = 0; k < maneras.size(); ++k) {
    SCOPED_TRACE(k);
    auto d = Abrir(frmDialogoArchivos::Modo::Abrir, carpeta.Ruta().string());
    d->lstArchivos->setCurrentItem(Entrada(*d, "b-" + R + ".txt"));
    EXPECT_EQ(d->txtNombre->text(), "b-" + R + ".txt");
    maneras[k](*d);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(RutaNativa(d->Elegido()), Ruta("b-\xE9.txt"));
  }
}

TEST_F(DialogoArchivosTest, EntraEnUnaCarpetaLatin1YSubeOtraVez) {
  auto d = Abrir(frmDialogoArchivos::Modo::Abrir, carpeta.Ruta().string());
  d->lstArchivos->setCurrentItem(Entrada(*d, "sub-" + R));
  QTest::keyClick(d->lstArchivos, Qt::Key_Return);
  EXPECT_EQ(d->Carpeta(), Ruta("sub-\xE9"));
  EXPECT_EQ(d->txtCarpeta->text(), RutaVisible(RutaQt(Ruta("sub-\xE9"))));
  EXPECT_EQ(Lista(*d), QStringList{"dentro.txt"});
  EXPECT_NE(d->result(), QDialog::Accepted);

  // Enter in the folder field, its text untouched, keeps the bytes it cannot show.
  QTest::keyClick(d->txtCarpeta, Qt::Key_Return);
  EXPECT_EQ(d->Carpeta(), Ruta("sub-\xE9"));
  EXPECT_NE(d->result(), QDialog::Accepted) << "Enter in the folder field chooses nothing";

  QTest::mouseClick(d->btnArriba, Qt::LeftButton);
  EXPECT_EQ(d->Carpeta(), carpeta.Ruta().string());
  EXPECT_EQ(Lista(*d).size(), 4);
}

struct Escrito {
  const char* nombre;
  frmDialogoArchivos::Modo modo;
  QString texto;             // typed in the name field
  std::string elegido;       // relative to the test folder; empty: not accepted
  std::string carpetaLuego;  // relative, the folder shown afterwards
  QString estado;            // the status line, when shown
};

void PrintTo(const Escrito& e, std::ostream* os) { *os << e.nombre; }

class NombreEscrito : public DialogoArchivosTest, public ::testing::WithParamInterface<Escrito> {};

TEST_P(NombreEscrito, SeTomaComoSeLee) {
  const Escrito& e = GetParam();
  auto d = Abrir(e.modo, carpeta.Ruta().string(), "JuegoGuardado-03-02-2021-21-05-07");
  d->txtNombre->clear();
  d->txtNombre->insert(e.texto);  // QTest types ASCII only
  QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
  if (e.elegido.empty()) {
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->Elegido().isEmpty());
  } else {
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(RutaNativa(d->Elegido()), Ruta(e.elegido));
  }
  EXPECT_EQ(d->Carpeta(), Ruta(e.carpetaLuego));
  EXPECT_EQ(d->lblEstado->isVisible(), !e.estado.isEmpty());
  if (!e.estado.isEmpty()) {
    EXPECT_EQ(d->lblEstado->text(), e.estado.arg(RutaQt(carpeta.Ruta().string())));
  }
}

using M = frmDialogoArchivos::Modo;
INSTANTIATE_TEST_SUITE_P(Tabla, NombreEscrito,
                         ::testing::Values(Escrito{"guardar_sin_extension", M::Guardar, "nueva", "nueva", "", ""},
                                           Escrito{"guardar_con_enie", M::Guardar, QString::fromUtf8("año"),
                                                   "a\xC3\xB1o", "", ""},
                                           Escrito{"abrir_el_que_existe", M::Abrir, "plantilla", "plantilla", "", ""},
                                           Escrito{"abrir_uno_que_falta", M::Abrir, "falta.txt", "", "",
                                                   QString::fromUtf8("El archivo \"%1/falta.txt\" no existe.")},
                                           Escrito{"una_carpeta_se_abre", M::Guardar, "enlace", "", "enlace", ""},
                                           Escrito{"vacio_no_elige", M::Guardar, "", "", "", ""}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// A start folder that is gone shows the nearest one above it, and says why.
TEST_F(DialogoArchivosTest, CarpetaQueNoEstaMuestraLaDeArriba) {
  auto d = Abrir(frmDialogoArchivos::Modo::Abrir, Ruta("no-hay/ni-esta"));
  EXPECT_EQ(d->Carpeta(), carpeta.Ruta().string());
  EXPECT_EQ(Lista(*d).size(), 4);
  EXPECT_TRUE(d->lblEstado->isVisible());
  EXPECT_EQ(d->lblEstado->text(), "No se puede abrir la carpeta \"" + RutaQt(Ruta("no-hay/ni-esta")) +
                                      "\": el archivo o la carpeta no existe.");
}

// Browsing must never read what it lists: as root Qt's own dialog read
// /proc/kmsg to guess its type and waited for ever, and a named pipe blocks
// whoever opens it. The real dialog is opened on such folders in a child
// process, so that a dialog that blocks fails the test within its time
// instead of hanging it.
constexpr const char* VariableInterna = "VTO_DIALOGO_SIN_LEER";

TEST(DialogoSinLeer, ProcYUnaTuberiaSeRecorrenSinBloquear) {
  CarpetaDePrueba carpeta("vto-tuberia");
  ASSERT_EQ(::mkfifo((carpeta / "tuberia.txt").c_str(), 0600), 0);
  QProcess hijo;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(VariableInterna, QString::fromStdString(carpeta.Ruta().string()));
  hijo.setProcessEnvironment(entorno);
  hijo.setProcessChannelMode(QProcess::MergedChannels);
  hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DialogoSinLeer.Interno"});
  ASSERT_TRUE(hijo.waitForStarted(10000));
  const bool termino = hijo.waitForFinished(60000);
  if (!termino) hijo.kill(), hijo.waitForFinished(5000);
  const QString salida = QString::fromLocal8Bit(hijo.readAll());
  ASSERT_TRUE(termino) << "the dialog blocked:\n" << salida.toStdString();
  EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
  EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
}

TEST(DialogoSinLeer, Interno) {
  const QByteArray tuberia = qgetenv(VariableInterna);
  if (tuberia.isEmpty()) GTEST_SKIP() << "run by ProcYUnaTuberiaSeRecorrenSinBloquear";
  struct Visita {
    std::string carpeta;
    QString entrada;  // a file that must be listed
    QString filtro;
  };
  std::vector<Visita> visitas = {{tuberia.toStdString(), "tuberia.txt", "Archivos de texto (*.txt)"},
                                 {"/proc", "cpuinfo", "Todos los archivos (*)"},
                                 {"/proc/self", "status", "Todos los archivos (*)"}};
  if (fs::exists("/proc/kmsg")) visitas.push_back({"/proc", "kmsg", "Todos los archivos (*)"});
  // An icon theme is what made Qt's dialog ask each file's type from its
  // contents; the desktop's is not there under the offscreen platform.
  for (const char* tema : {"Adwaita", "hicolor"})
    if (fs::exists(fs::path("/usr/share/icons") / tema)) {
      QIcon::setThemeName(tema);
      break;
    }
  for (const Visita& v : visitas) {
    SCOPED_TRACE(v.carpeta + " " + v.entrada.toStdString());
    QStringList vistas;
    std::string mostrada;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
      auto* caja = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!caja) return;
      espera.stop();
      if (auto* d = qobject_cast<frmDialogoArchivos*>(caja)) {
        mostrada = d->Carpeta();
        vistas = Lista(*d);
      }
      caja->reject();
    });
    espera.start();
    DialogoArchivosQt dialogo;
    EXPECT_EQ(dialogo.Abrir(nullptr, {"Cargar Juego", RutaQt(v.carpeta), {}, {v.filtro}}), std::nullopt);
    EXPECT_EQ(mostrada, v.carpeta);
    EXPECT_TRUE(vistas.contains(v.entrada)) << vistas.join(' ').toStdString();
  }
}

}  // namespace
