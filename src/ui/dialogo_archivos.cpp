/*
 * A file chooser for opening or saving that lists folders itself through POSIX calls. Each name
 * lives in two forms: the raw bytes, used for every file operation, and a visible text for the
 * widgets, which may not lead back to those bytes. MostrarCarpeta settles on a folder that opens
 * and Listar fills the list through the current patterns; activating an entry, pressing Enter or
 * clicking the button ends either in another folder or in Aceptar, which stores the chosen path
 * and closes the dialog.
 */
#include "dialogo_archivos.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cerrno>

#include "core/disco.h"
#include "twips.h"

namespace {

// The name's original bytes, kept in the item because its text may differ from them.
constexpr int RolBytes = Qt::UserRole;
constexpr int RolCarpeta = Qt::UserRole + 1;

struct Entrada {
  std::string nombre;
  QString visible;
  bool carpeta;
};

// The entries of a folder, hidden ones left out, each known as folder or not
// without opening it: the listing says, or for a link (and a listing that
// does not say) stat does. Nothing else is read. False with errno set when
// the folder cannot be listed.
bool ListarEntradas(const std::string& carpeta, std::vector<Entrada>* entradas) {
  DIR* d = ::opendir(carpeta.c_str());
  if (!d) return false;
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string nombre = e->d_name;
    // This also drops the entries "." and "..", so going up is left to btnArriba.
    if (nombre.empty() || nombre.front() == '.') continue;
    bool esCarpeta = e->d_type == DT_DIR;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st {};
      // With flags 0 the link is followed: a link to a folder counts as a folder, and one whose
      // target cannot be reached does not.
      esCarpeta = ::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    entradas->push_back({nombre, RutaVisible(RutaQt(nombre)), esCarpeta});
  }
  const int causa = errno;
  ::closedir(d);
  errno = causa;
  return causa == 0;
}

// The patterns of a filter entry: "Archivos de texto (*.txt)" gives "*.txt".
std::vector<std::string> Patrones(const QString& filtro) {
  // The last parentheses count, so "Texto (viejo) (*.txt *.dat)" gives "*.txt" and "*.dat". A
  // filter without them, such as "*", is read whole as patterns.
  const qsizetype abre = filtro.lastIndexOf(QLatin1Char('('));
  const qsizetype cierra = filtro.lastIndexOf(QLatin1Char(')'));
  const QString lista = abre >= 0 && cierra > abre ? filtro.mid(abre + 1, cierra - abre - 1) : filtro;
  std::vector<std::string> patrones;
  for (const QString& p : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) patrones.push_back(p.toStdString());
  // An empty list would match no file at all, so it becomes "match everything".
  if (patrones.empty()) patrones.push_back("*");
  return patrones;
}

bool Coincide(const std::vector<std::string>& patrones, const std::string& nombre) {
  // Upper and lower case are taken as equal: "*.txt" also finds "NOTAS.TXT".
  return std::any_of(patrones.begin(), patrones.end(),
                     [&](const std::string& p) { return ::fnmatch(p.c_str(), nombre.c_str(), FNM_CASEFOLD) == 0; });
}

// An absolute name replaces the folder, so a full path can be typed in the name field. The root
// gets no second slash: "/" and "a" give "/a".
std::string Unir(const std::string& carpeta, const std::string& nombre) {
  if (!nombre.empty() && nombre.front() == '/') return nombre;
  if (carpeta.empty()) return nombre;
  return carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}

// "/a//" becomes "/a", but "/" stays. CarpetaDeArriba relies on this: with a slash left at the end
// it would return the same folder instead of its parent.
std::string SinBarrasFinales(std::string ruta) {
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  return ruta;
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". The root and "." give themselves, which is
// how MostrarCarpeta knows it can go no higher.
std::string CarpetaDeArriba(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? std::string("/") : ruta.substr(0, barra);
}

std::string CarpetaActual() {
  std::string ruta(4096, '\0');
  // Fails when the current folder has been removed or its path does not fit; the root is then the
  // starting point.
  if (!::getcwd(ruta.data(), ruta.size())) return "/";
  ruta.resize(ruta.find('\0'));
  return ruta;
}

bool EsCarpeta(const std::string& ruta) {
  struct stat st {};
  return ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString Visible(const std::string& bytes) { return RutaVisible(RutaQt(bytes)); }

}  // namespace

frmDialogoArchivos::frmDialogoArchivos(QWidget* padre, const DialogoArchivos::Peticion& p, Modo modo)
    : QDialog(padre), modo_(modo), filtros_(p.filtros) {
  setObjectName("frmDialogoArchivos");
  setWindowTitle(p.titulo);
  setModal(true);

  auto* lblCarpeta = new QLabel(tr("&Buscar en:"), this);
  txtCarpeta = new QLineEdit(this);
  txtCarpeta->setObjectName("txtCarpeta");
  lblCarpeta->setBuddy(txtCarpeta);
  btnArriba = new QToolButton(this);
  btnArriba->setObjectName("btnArriba");
  btnArriba->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  btnArriba->setToolTip(tr("Subir una carpeta"));
  btnArriba->setAccessibleName(tr("Subir una carpeta"));

  lstArchivos = new QListWidget(this);
  lstArchivos->setObjectName("lstArchivos");
  lstArchivos->setAccessibleName(tr("Archivos y carpetas"));
  lblEstado = new QLabel(this);
  lblEstado->setObjectName("lblEstado");
  lblEstado->setWordWrap(true);
  lblEstado->hide();

  auto* lblNombre = new QLabel(tr("&Nombre:"), this);
  txtNombre = new QLineEdit(this);
  txtNombre->setObjectName("txtNombre");
  lblNombre->setBuddy(txtNombre);
  auto* lblTipo = new QLabel(tr("&Tipo:"), this);
  cboTipo = new QComboBox(this);
  cboTipo->setObjectName("cboTipo");
  lblTipo->setBuddy(cboTipo);
  // Filled before the signal is connected below, so no listing runs while carpeta_ is still unset.
  // The "*" entry makes sure there is always an item 0 to read patterns from.
  cboTipo->addItems(filtros_.isEmpty() ? QStringList{QStringLiteral("*")} : filtros_);

  btnAceptar = new QPushButton(modo_ == Modo::Abrir ? tr("&Abrir") : tr("&Guardar"), this);
  btnAceptar->setObjectName("btnAceptar");
  btnCancelar = new QPushButton(tr("Cancelar"), this);
  btnCancelar->setObjectName("btnCancelar");
  // Enter is answered where it is pressed: in the folder field it opens that
  // folder, in the list the entry, in the name field it chooses.
  for (QPushButton* b : {btnAceptar, btnCancelar}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(lblCarpeta, 0, 0);
  rejilla->addWidget(txtCarpeta, 0, 1);
  rejilla->addWidget(btnArriba, 0, 2);
  rejilla->addWidget(lstArchivos, 1, 0, 1, 3);
  rejilla->addWidget(lblEstado, 2, 0, 1, 3);
  rejilla->addWidget(lblNombre, 3, 0);
  rejilla->addWidget(txtNombre, 3, 1);
  rejilla->addWidget(btnAceptar, 3, 2);
  rejilla->addWidget(lblTipo, 4, 0);
  rejilla->addWidget(cboTipo, 4, 1);
  rejilla->addWidget(btnCancelar, 4, 2);
  rejilla->setColumnStretch(1, 1);
  resize(twipsTamano(8400, 6000));

  connect(btnArriba, &QToolButton::clicked, this, [this] { MostrarCarpeta(CarpetaDeArriba(carpeta_)); });
  connect(txtCarpeta, &QLineEdit::returnPressed, this, &frmDialogoArchivos::CarpetaEscrita);
  connect(lstArchivos, &QListWidget::itemActivated, this, &frmDialogoArchivos::ElementoActivado);
  connect(lstArchivos, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    // Moving onto a folder leaves the name as it is, so a proposed file name survives browsing.
    // The item is null when the list is cleared.
    if (item && !item->data(RolCarpeta).toBool()) txtNombre->setText(item->text());
  });
  connect(txtNombre, &QLineEdit::returnPressed, this, &frmDialogoArchivos::Aceptar);
  connect(btnAceptar, &QPushButton::clicked, this, &frmDialogoArchivos::Aceptar);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(cboTipo, &QComboBox::currentIndexChanged, this, [this](int indice) {
    patrones_ = Patrones(cboTipo->itemText(indice));
    Listar();
  });

  // Must come before MostrarCarpeta, which lists at once: with no patterns every file would be
  // left out.
  patrones_ = Patrones(cboTipo->itemText(0));
  txtNombre->setText(p.nombre);
  MostrarCarpeta(p.carpeta.isEmpty() ? CarpetaActual() : RutaNativa(p.carpeta));
  txtNombre->setFocus();
}

void frmDialogoArchivos::MostrarCarpeta(std::string carpeta) {
  carpeta = SinBarrasFinales(carpeta);
  const std::string pedida = carpeta;
  int causa = 0;
  // Up to the first folder that opens; the root is shown in any case.
  for (;;) {
    // Opened only as a test. O_DIRECTORY makes a plain file fail, so typing a file's path shows
    // the folder that holds it, with the error.
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      break;
    }
    // Only the first failure is kept, since the message is about the folder asked for: if "/a/b/c"
    // and "/a/b" both fail and "/a" opens, it names "/a/b/c" and its own error.
    if (causa == 0) causa = errno;
    const std::string arriba = CarpetaDeArriba(carpeta);
    if (arriba == carpeta) break;
    carpeta = arriba;
  }
  carpeta_ = carpeta;
  txtCarpeta->setText(Visible(carpeta_));
  Listar();
  // Set after Listar, which hides lblEstado and would wipe the message.
  if (causa != 0) {
    lblEstado->setText(tr("No se puede abrir la carpeta \"%1\": %2.")
                           .arg(Visible(pedida), QString::fromStdString(TextoErrorSistema(causa))));
    lblEstado->show();
  }
}

void frmDialogoArchivos::Listar() {
  lstArchivos->clear();
  lblEstado->hide();
  std::vector<Entrada> entradas;
  if (!ListarEntradas(carpeta_, &entradas)) {
    lblEstado->setText(tr("No se puede leer la carpeta \"%1\": %2.")
                           .arg(Visible(carpeta_), QString::fromStdString(TextoErrorSistema(errno))));
    lblEstado->show();
  }
  std::sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
    // Folders first, then by visible text without regard to case. Names that still tie are ordered
    // by their bytes, so the order does not depend on how the system lists them.
    if (a.carpeta != b.carpeta) return a.carpeta;
    const int orden = a.visible.compare(b.visible, Qt::CaseInsensitive);
    return orden != 0 ? orden < 0 : a.nombre < b.nombre;
  });
  const QIcon iconoCarpeta = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon iconoArchivo = style()->standardIcon(QStyle::SP_FileIcon);
  for (const Entrada& e : entradas) {
    // Patterns apply to files only; folders stay visible so the user can always walk through them.
    if (!e.carpeta && !Coincide(patrones_, e.nombre)) continue;
    // Giving the list as parent inserts the item and makes the list its owner; clear() deletes it.
    auto* item = new QListWidgetItem(e.carpeta ? iconoCarpeta : iconoArchivo, e.visible, lstArchivos);
    item->setData(RolBytes, QByteArray::fromStdString(e.nombre));
    item->setData(RolCarpeta, e.carpeta);
  }
}

void frmDialogoArchivos::ElementoActivado(QListWidgetItem* item) {
  if (!item) return;
  // Copied out first, because MostrarCarpeta clears the list and deletes the item; it must not be
  // touched after that call.
  const std::string nombre = item->data(RolBytes).toByteArray().toStdString();
  if (item->data(RolCarpeta).toBool()) {
    MostrarCarpeta(Unir(carpeta_, nombre));
    return;
  }
  // Only the text is passed on; Aceptar gets the bytes back from the list's current item, whose
  // text now matches.
  txtNombre->setText(item->text());
  Aceptar();
}

void frmDialogoArchivos::Aceptar() {
  const QString texto = txtNombre->text();
  // The entry chosen in the list keeps its own bytes; a name typed or
  // proposed is taken as it reads.
  std::string nombre = RutaNativa(texto);
  const QListWidgetItem* item = lstArchivos->currentItem();
  // If the text was edited after choosing, it no longer matches and the typed name wins.
  if (item && item->text() == texto) nombre = item->data(RolBytes).toByteArray().toStdString();
  // With no name, a folder selected in the list is opened; otherwise nothing happens and the
  // dialog stays.
  if (nombre.empty()) {
    if (item && item->data(RolCarpeta).toBool()) ElementoActivado(lstArchivos->currentItem());
    return;
  }
  const std::string ruta = Unir(carpeta_, nombre);
  // A folder is never the result: it is entered instead, whether typed or selected, and the name
  // is cleared so the next Enter does not apply it again.
  if (EsCarpeta(ruta)) {
    txtNombre->clear();
    MostrarCarpeta(ruta);
    return;
  }
  // Checks existence only, not permission to read. In Guardar the path is accepted whether or not
  // the file exists, and nothing is asked about replacing it.
  if (modo_ == Modo::Abrir && ::access(ruta.c_str(), F_OK) != 0) {
    lblEstado->setText(tr("El archivo \"%1\" no existe.").arg(Visible(ruta)));
    lblEstado->show();
    return;
  }
  // Stored before accept(), so the path is ready as soon as the dialog reports success.
  elegido_ = RutaQt(ruta);
  accept();
}

// Enter on the untouched text reads the folder again from disk, which works as a refresh.
void frmDialogoArchivos::CarpetaEscrita() {
  const QString texto = txtCarpeta->text();
  // The shown folder, untouched, may hold bytes its text lost.
  if (texto == Visible(carpeta_))
    MostrarCarpeta(carpeta_);
  else
    MostrarCarpeta(RutaNativa(texto));
}
