#include "servicios.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "dialogo_archivos.h"

QStringList FiltrosArchivosDeTexto() {
  // The patterns stay out of the translation: a translator cannot break them.
  return {QCoreApplication::translate("DialogoArchivos", "Archivos de texto") + QStringLiteral(" (*.txt)"),
          QCoreApplication::translate("DialogoArchivos", "Todos los archivos") + QStringLiteral(" (*)")};
}

namespace {

QMessageBox::Icon IconoQt(Avisos::Icono icono) {
  return icono == Avisos::Icono::Exclamacion ? QMessageBox::Warning : QMessageBox::Information;
}

std::optional<QString> Elegir(QWidget* padre, const DialogoArchivos::Peticion& p, frmDialogoArchivos::Modo modo) {
  frmDialogoArchivos d(padre, p, modo);
  if (d.exec() != QDialog::Accepted || d.Elegido().isEmpty()) return std::nullopt;
  return d.Elegido();
}

}  // namespace

void AvisosQt::Informar(QWidget* padre, const QString& texto, const QString& titulo, Icono icono) {
  QMessageBox caja(IconoQt(icono), titulo, texto, QMessageBox::Ok, padre);
  caja.exec();
}

void AvisosQt::Anunciar(QWidget* padre, const QString& texto, const QString& titulo, Icono icono) {
  auto* caja = new QMessageBox(IconoQt(icono), titulo, texto, QMessageBox::Ok, padre);
  caja->setObjectName(QStringLiteral("cajaAnuncio"));
  caja->setAttribute(Qt::WA_DeleteOnClose);
  caja->setWindowModality(Qt::NonModal);
  caja->show();
}

bool AvisosQt::Preguntar(QWidget* padre, const QString& texto, Icono icono, const QString& titulo) {
  QMessageBox caja(IconoQt(icono), titulo, texto, QMessageBox::Yes | QMessageBox::No, padre);
  caja.setDefaultButton(QMessageBox::No);
  return caja.exec() == QMessageBox::Yes;
}

// The proposed names carry no extension; the save commands add ".txt" to a
// name without one, so the dialog itself adds nothing, and asks nothing
// when the file exists.
std::optional<QString> DialogoArchivosQt::Abrir(QWidget* padre, const Peticion& p) {
  return Elegir(padre, p, frmDialogoArchivos::Modo::Abrir);
}

std::optional<QString> DialogoArchivosQt::Guardar(QWidget* padre, const Peticion& p) {
  return Elegir(padre, p, frmDialogoArchivos::Modo::Guardar);
}
