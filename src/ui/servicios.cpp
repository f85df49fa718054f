#include "servicios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

QStringList FiltrosArchivosDeTexto() {
  // The patterns stay out of the translation: a translator cannot break them.
  return {QCoreApplication::translate("DialogoArchivos", "Archivos de texto") + QStringLiteral(" (*.txt)"),
          QCoreApplication::translate("DialogoArchivos", "Todos los archivos") + QStringLiteral(" (*)")};
}

namespace {

QMessageBox::Icon IconoQt(Avisos::Icono icono) {
  return icono == Avisos::Icono::Exclamacion ? QMessageBox::Warning : QMessageBox::Information;
}

std::optional<QString> Elegido(const QString& ruta) {
  if (ruta.isEmpty()) return std::nullopt;
  return ruta;
}

QFileDialog* Dialogo(QWidget* padre, const DialogoArchivos::Peticion& p) {
  auto* d = new QFileDialog(padre, p.titulo, p.carpeta);
  d->setNameFilters(p.filtros);
  // The proposed names carry no extension; the save commands add ".txt" to
  // a name without one, so that the dialog itself adds nothing.
  d->setDefaultSuffix(QString());
  d->setOption(QFileDialog::DontConfirmOverwrite);
  if (!p.nombre.isEmpty()) d->selectFile(QDir(p.carpeta).filePath(p.nombre));
  return d;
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

std::optional<QString> DialogoArchivosQt::Abrir(QWidget* padre, const Peticion& p) {
  QFileDialog* d = Dialogo(padre, p);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  d->setFileMode(QFileDialog::ExistingFile);
  const bool aceptado = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
  const QString ruta = aceptado ? d->selectedFiles().first() : QString();
  delete d;
  return Elegido(ruta);
}

std::optional<QString> DialogoArchivosQt::Guardar(QWidget* padre, const Peticion& p) {
  QFileDialog* d = Dialogo(padre, p);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  const bool aceptado = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
  const QString ruta = aceptado ? d->selectedFiles().first() : QString();
  delete d;
  return Elegido(ruta);
}
