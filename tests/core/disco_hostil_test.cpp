// Odd and hostile files against the one disk module: what is not a regular
// file, what is too large, reads that fail, links, permissions and long names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "carpeta_prueba.h"
#include "core/disco.h"

namespace fs = std::filesystem;

namespace {

// Sorted because directory_iterator gives entries in no set order, and the tests compare the whole
// list. Comparing every name, not just looking for the expected one, is what shows a temporary
// left behind.
std::vector<std::string> Nombres(const fs::path& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// fs::status follows symbolic links, so for a link this gives the mode of the file it points to.
fs::perms Permisos(const std::string& ruta) { return fs::status(ruta).permissions(); }

bool Contiene(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// ---- reading ----

struct CasoLectura {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* nombre;
  std::function<std::string(const CarpetaDePrueba&)> preparar;  // the path to read
  const char* motivo;                                           // part of the reason; nullptr when the read succeeds
};

// googletest finds this by argument lookup and prints the case's name; otherwise it would dump the
// struct's bytes.
void PrintTo(const CasoLectura& c, std::ostream* os) { *os << c.nombre; }

class LecturaHostil : public ::testing::TestWithParam<CasoLectura> {};

// Each case builds its path inside a fresh folder and reads it once. A case without a motivo must
// prepare a file holding exactly "1;2;\r\n", since that text is compared here; the others must
// give no text and a reason containing motivo.
TEST_P(LecturaHostil, SeRechazaSinBloquearConSuMotivo) {
  const CasoLectura& caso = GetParam();
  CarpetaDePrueba carpeta("vto-lectura");
  const std::string ruta = caso.preparar(carpeta);
  std::string error;
  const std::optional<std::string> texto = LeerArchivo(ruta, &error);
  if (!caso.motivo) {
    ASSERT_TRUE(texto.has_value()) << error;
    EXPECT_EQ(*texto, "1;2;\r\n");
    return;
  }
  EXPECT_FALSE(texto.has_value());
  EXPECT_TRUE(Contiene(error, caso.motivo)) << error;
}

// Uses EXPECT and not ASSERT because ASSERT returns without a value, which a function that returns
// a string can't do.
std::string Escrito(const CarpetaDePrueba& c, const char* nombre, const std::string& texto) {
  EXPECT_TRUE(ReemplazarArchivo(c / nombre, texto));
  return c / nombre;
}

// ftruncate stretches the new file to the size asked without writing data, so a file past the
// limit costs almost no disk or time. If open fails, ftruncate gets -1 and the expectation reports
// it.
std::string DeTamano(const CarpetaDePrueba& c, off_t bytes) {
  const std::string ruta = c / "grande";
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT, 0644);
  EXPECT_EQ(::ftruncate(fd, bytes), 0);
  ::close(fd);
  return ruta;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, LecturaHostil,
    ::testing::Values(
        CasoLectura{"Enlace",
                    [](const CarpetaDePrueba& c) {
                      Escrito(c, "de-verdad", "1;2;\r\n");
                      // The target is relative, so the system looks it up from the link's own
                      // folder and not from the test's current one.
                      fs::create_symlink("de-verdad", c / "enlace");
                      return c / "enlace";
                    },
                    nullptr},
        // Opening a pipe for reading would wait for a writer for ever.
        CasoLectura{"Tuberia",
                    [](const CarpetaDePrueba& c) {
                      ::mkfifo((c / "tuberia").c_str(), 0644);
                      return c / "tuberia";
                    },
                    "tubería con nombre"},
        CasoLectura{"EnlaceATuberia",
                    [](const CarpetaDePrueba& c) {
                      ::mkfifo((c / "tuberia").c_str(), 0644);
                      // What counts is the kind of file at the end of the link: a check of the
                      // link itself would let the pipe through, and the read would wait.
                      fs::create_symlink(c / "tuberia", c / "enlace");
                      return c / "enlace";
                    },
                    "tubería con nombre"},
        CasoLectura{"Carpeta", [](const CarpetaDePrueba& c) { return c.Ruta().string(); }, "es una carpeta"},
        CasoLectura{"DevZero", [](const CarpetaDePrueba&) { return std::string("/dev/zero"); }, "dispositivo"},
        CasoLectura{"ProcSelfMem", [](const CarpetaDePrueba&) { return std::string("/proc/self/mem"); },
                    "es un archivo del sistema, no un archivo de datos"},
        CasoLectura{"NoExiste", [](const CarpetaDePrueba& c) { return c / "nada"; }, "no existe"},
        CasoLectura{"DemasiadoGrande",
                    [](const CarpetaDePrueba& c) { return DeTamano(c, static_cast<off_t>(TamanoMaximoArchivo) + 1); },
                    "demasiado grande"},
        // A few million empty lines: refused before a byte is read.
        CasoLectura{"MillonesDeLineasVacias",
                    [](const CarpetaDePrueba& c) { return Escrito(c, "lineas", std::string(3'000'000, '\n')); },
                    "demasiado grande"}),
    [](const auto& prueba) { return std::string(prueba.param.nombre); });

// The limit is inclusive: a file of exactly TamanoMaximoArchivo bytes is read whole, and the same
// file with a limit one byte lower is refused.
TEST(LecturaEnElLimite, UnArchivoDelTamanoMaximoSeLee) {
  CarpetaDePrueba carpeta("vto-lectura");
  const std::string ruta = carpeta / "justo";
  ASSERT_TRUE(ReemplazarArchivo(ruta, std::string(TamanoMaximoArchivo, ';')));
  const auto texto = LeerArchivo(ruta);
  ASSERT_TRUE(texto);
  EXPECT_EQ(texto->size(), TamanoMaximoArchivo);
  std::string error;
  EXPECT_FALSE(LeerArchivo(ruta, &error, TamanoMaximoArchivo - 1));
  EXPECT_TRUE(LeerArchivo(ruta, &error, 10 * TamanoMaximoArchivo)) << "a caller may allow more";
}

// Gives the first block, then fails as a disk that breaks part way would.
ssize_t LecturaQueFallaALaMitad(int fd, void* destino, std::size_t largo) {
  // Kept between calls, so it has to go back to zero for each new file; thread_local keeps readers
  // on different threads from sharing the count.
  static thread_local int llamadas = 0;
  // Moving by 0 from the current place only asks for the position. Position 0 means nothing has
  // been read yet from this descriptor, so a new file is starting.
  if (::lseek(fd, 0, SEEK_CUR) == 0) llamadas = 0;
  // With the 100-byte file of the test below, the first call gives 10 bytes and leaves the
  // position at 10; the second finds llamadas at 1 and fails with EIO.
  if (llamadas++ == 0) return ::read(fd, destino, std::min<std::size_t>(largo, 10));
  errno = EIO;
  return -1;
}

TEST(LecturaConFallo, UnErrorALaMitadNoDaUnTextoCorto) {
  CarpetaDePrueba carpeta("vto-lectura");
  const std::string ruta = carpeta / "juego";
  ASSERT_TRUE(ReemplazarArchivo(ruta, std::string(100, ';')));
  // Installed after the file is written and taken out right after the read. No ASSERT may stand in
  // between: it would leave the test early and the failing read would stay in place for the tests
  // that follow.
  FijarLecturaDiscoParaPruebas(LecturaQueFallaALaMitad);
  std::string error;
  const auto texto = LeerArchivo(ruta, &error);
  FijarLecturaDiscoParaPruebas(nullptr);
  // The message is built only when the expectation fails, that is, when there is a text, so
  // texto-> is never used on an empty optional.
  EXPECT_FALSE(texto.has_value()) << "a read cut short was taken as the file: " << texto->size() << " bytes";
  EXPECT_EQ(error, "error de entrada o salida del disco");
  EXPECT_TRUE(LeerArchivo(ruta)) << "the system's read is back";
}

// Ends early, as a file cut by someone else while it is read does.
ssize_t LecturaQueTerminaAntes(int fd, void* destino, std::size_t largo) {
  // Needs no counter: the position alone tells the first call from the rest. Later calls return 0,
  // which for read means end of file and not an error.
  if (::lseek(fd, 0, SEEK_CUR) == 0) return ::read(fd, destino, std::min<std::size_t>(largo, 10));
  return 0;
}

TEST(LecturaConFallo, UnArchivoQueSeAcortaAlLeerloNoSeToma) {
  CarpetaDePrueba carpeta("vto-lectura");
  const std::string ruta = carpeta / "juego";
  ASSERT_TRUE(ReemplazarArchivo(ruta, std::string(100, ';')));
  FijarLecturaDiscoParaPruebas(LecturaQueTerminaAntes);
  std::string error;
  const auto texto = LeerArchivo(ruta, &error);
  FijarLecturaDiscoParaPruebas(nullptr);
  // The reader gets 10 bytes of 100 and then a normal end of file. No call fails, so the cut can
  // be noticed only by comparing what arrived with the size expected.
  EXPECT_FALSE(texto.has_value());
  EXPECT_EQ(error, "el archivo se acortó mientras se leía");
}

TEST(MotivosDelSistema, EnCastellanoSeaCualSeaElLocale) {
  // The last entry is a number without a text of its own, and checks that the number then appears
  // in the message.
  const std::pair<int, const char*> casos[] = {
      {ENOENT, "el archivo o la carpeta no existe"},
      {EACCES, "permiso denegado"},
      {ENOSPC, "no queda espacio en el disco"},
      {EROFS, "el disco es de solo lectura"},
      // What a shared folder on a network mount gives when it goes away.
      {ENOTCONN, "se perdió la conexión con la carpeta de red"},
      {ETIMEDOUT, "la carpeta de red no responde"},
      // A folder whose file system has no hard links.
      {EOPNOTSUPP, "el disco o la carpeta no admite esta operación"},
      {4242, "error del sistema número 4242"},
  };
  for (const auto& [numero, texto] : casos) EXPECT_EQ(TextoErrorSistema(numero), texto) << numero;
}

// ---- replacing ----

class Reemplazo : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so every test starts with an empty folder and
  // may compare its full listing.
  CarpetaDePrueba carpeta{"vto-reemplazo"};
};

// Writing through a link must change the file at the end of the chain and leave the links as
// links. A rename over the path as given would put a plain file where the link was and leave the
// real file old.
TEST_F(Reemplazo, PorUnEnlaceSeEscribeElArchivoAlQueApunta) {
  fs::create_directory(carpeta.Ruta() / "compartida");
  const std::string destino = carpeta / "compartida/red.txt";
  ASSERT_TRUE(ReemplazarArchivo(destino, "viejo\r\n"));
  fs::create_symlink("compartida/red.txt", carpeta.Ruta() / "enlace1");
  // This target is absolute and that of enlace1 relative, so one chain tries both ways of
  // resolving a link.
  fs::create_symlink(carpeta.Ruta() / "enlace1", carpeta.Ruta() / "enlace2");  // a chain of two

  std::string error;
  ASSERT_TRUE(ReemplazarArchivo(carpeta / "enlace2", "nuevo\r\n", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(carpeta.Ruta() / "enlace1"));
  EXPECT_TRUE(fs::is_symlink(carpeta.Ruta() / "enlace2"));
  EXPECT_EQ(*LeerArchivo(destino), "nuevo\r\n");
  EXPECT_EQ(Nombres(carpeta.Ruta() / "compartida"), std::vector<std::string>{"red.txt"}) << "no temporary left";
  // The folder of the links is listed too, since a temporary could have been made there and not
  // beside the real file.
  EXPECT_EQ(Nombres(carpeta.Ruta()), (std::vector<std::string>{"compartida", "enlace1", "enlace2"}));

  // A link to a file not made yet makes it.
  fs::create_symlink("compartida/nuevo.txt", carpeta.Ruta() / "suelto");
  // The link exists but its target doesn't, so the path can't be resolved by asking for an
  // existing file.
  ASSERT_TRUE(ReemplazarArchivo(carpeta / "suelto", "1\r\n"));
  EXPECT_TRUE(fs::is_symlink(carpeta.Ruta() / "suelto"));
  EXPECT_EQ(*LeerArchivo(carpeta / "compartida/nuevo.txt"), "1\r\n");

  // A loop of links is refused.
  fs::create_symlink("bucle-b", carpeta.Ruta() / "bucle-a");
  // Each link points to the other, so following them never reaches a file and the number of steps
  // has to be bounded.
  fs::create_symlink("bucle-a", carpeta.Ruta() / "bucle-b");
  EXPECT_FALSE(ReemplazarArchivo(carpeta / "bucle-a", "x", &error));
  EXPECT_EQ(error, "hay demasiados enlaces simbólicos encadenados");
}

TEST_F(Reemplazo, ElArchivoConservaSusPermisos) {
  // The modes are 0600, 0640 and 0674. The last has group write, which a usual umask of 022 would
  // take from a newly created file, so the mode must be put back on purpose.
  for (const fs::perms permisos :
       {fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_all | fs::perms::others_read}) {
    const std::string ruta = carpeta / "privado.txt";
    ASSERT_TRUE(ReemplazarArchivo(ruta, "viejo\r\n"));
    fs::permissions(ruta, permisos);
    ASSERT_TRUE(ReemplazarArchivo(ruta, "nuevo\r\n"));
    EXPECT_EQ(Permisos(ruta), permisos);
    EXPECT_EQ(*LeerArchivo(ruta), "nuevo\r\n");
  }
}

TEST_F(Reemplazo, UnArchivoProtegidoContraEscrituraSeRechaza) {
  const std::string ruta = carpeta / "protegido.txt";
  ASSERT_TRUE(ReemplazarArchivo(ruta, "viejo\r\n"));
  // Mode 0444. A rename over a file needs write permission on the folder and not on the file, so
  // the system alone wouldn't refuse this; the file's own mode has to be looked at.
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string error;
  EXPECT_FALSE(ReemplazarArchivo(ruta, "nuevo\r\n", &error));
  EXPECT_EQ(error, "el archivo está protegido contra escritura");
  EXPECT_EQ(*LeerArchivo(ruta), "viejo\r\n");
  EXPECT_EQ(Nombres(carpeta.Ruta()), std::vector<std::string>{"protegido.txt"});
}

TEST_F(Reemplazo, NombresDeHasta255BytesCabenConSuTemporal) {
  // A temporary name adds a dot, ".tmp" and six more bytes, 11 in all. A name of 245 bytes would
  // need 256, one over the limit of 255, so all three lengths have to be shortened.
  for (const std::size_t largo : {245u, 250u, 255u}) {
    const std::string nombre(largo, 'n');
    std::string error;
    ASSERT_TRUE(ReemplazarArchivo(carpeta / nombre, "1\r\n", &error)) << largo << ": " << error;
    // The first call creates the file and this one replaces it, so both paths meet the long name.
    ASSERT_TRUE(ReemplazarArchivo(carpeta / nombre, "2\r\n", &error)) << largo << ": " << error;
    EXPECT_EQ(*LeerArchivo(carpeta / nombre), "2\r\n");
    fs::remove(carpeta.Ruta() / nombre);
    EXPECT_TRUE(fs::is_empty(carpeta.Ruta())) << "no temporary left for " << largo;
  }
  // Cut on a character, not inside one.
  const std::string acentos = std::string(1, 'x') + [] {
    std::string s;
    // Two bytes for each character: 1 + 127 * 2 = 255. The single x in front puts the characters
    // at odd offsets, so a cut at an even number of bytes falls inside one.
    for (int i = 0; i < 127; ++i) s += "\xC3\xB1";  // ñ
    return s;
  }();
  ASSERT_EQ(acentos.size(), 255u);
  const std::string prefijo = PrefijoTemporal(acentos);
  // Leaves 249 bytes for the prefix, of which 244 are for the name. Those hold x and 121 whole
  // characters, 243 bytes, for a prefix of 248; a cut at 244 would split a character and give an
  // odd 249.
  EXPECT_LE(prefijo.size() + 6, 255u);
  EXPECT_EQ(prefijo.substr(prefijo.size() - 4), ".tmp");
  EXPECT_EQ(prefijo.size() % 2, 0u) << "x, dot and .tmp are even with whole two-byte characters";
  EXPECT_EQ(PrefijoTemporal("juego.txt"), ".juego.txt.tmp");
  EXPECT_TRUE(RutaTemporal("juego.txt").starts_with(".juego.txt.tmp")) << "a bare name's stays in the current folder";
}

// Runs `cuerpo` as a user without privileges: root may write into any
// folder, so a folder that refuses needs someone else. The exit status says
// whether it held; 77 means privileges could not be dropped.
int ComoUsuarioSinPrivilegios(const std::function<bool()>& cuerpo) {
  if (::geteuid() != 0) return cuerpo() ? 0 : 1;
  // Dropping root can't be undone in the process that does it, so it happens in a child. Failures
  // recorded by googletest there would be lost with it, hence a body that returns a bool.
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    // The group goes first: once the user has changed, the process no longer has the right to
    // change its group. _exit skips the exit handlers and buffers copied from the parent.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
    ::_exit(cuerpo() ? 0 : 1);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  // A child ended by a signal has no exit status; 2 keeps that apart from a body that returned
  // false.
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 2;
}

TEST_F(Reemplazo, EnUnaCarpetaQueNoAdmiteArchivosNuevosSeEscribeEnSuSitio) {
  // The body may run as another user, who must be able to create sub in here.
  fs::permissions(carpeta.Ruta(), fs::perms::all);
  const std::string sub = carpeta / "sub";
  const int estado = ComoUsuarioSinPrivilegios([&] {
    const std::string ruta = sub + "/juego.txt";
    // The old text is longer than the new one on purpose: 23 bytes against 7. Writing in place
    // without cutting the file would leave 16 old bytes at the end.
    if (!fs::create_directory(sub) || !ReemplazarArchivo(ruta, "viejo contenido largo\r\n")) return false;
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
    // Without write permission on the folder no entry can be created or renamed, but the file
    // inside can still be opened and written.
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    const bool escrito = ReemplazarArchivo(ruta, "nuevo\r\n", &error);
    // A file that doesn't exist yet has nothing to be written over, so this must fail. It shares
    // error with the call above, so the text compared at the end is this one's.
    const bool nuevoSolo = ReemplazarArchivo(sub + "/otro.txt", "x", &error) == false;
    // Given back before the checks, so that the folder can be emptied again when the test ends.
    fs::permissions(sub, fs::perms::owner_all);
    return escrito && LeerArchivo(ruta) == std::optional<std::string>("nuevo\r\n") &&
           Permisos(ruta) == (fs::perms::owner_read | fs::perms::owner_write) && Nombres(sub).size() == 1 &&
           nuevoSolo && error == "permiso denegado";
  });
  if (estado == 77) GTEST_SKIP() << "running as root, and unable to become another user to meet a folder that refuses";
  EXPECT_EQ(estado, 0);
}

// Another user's file that anyone may write, in a folder anyone may write
// to, plain and sticky: it is saved in place, keeps its owner and mode, and
// no temporary is left. Needs root to make the file someone else's.
TEST_F(Reemplazo, ElArchivoDeOtroUsuarioSeEscribeYSigueSiendoSuyo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a file to another user";
  // In a plain folder a rename would work but give the file to whoever saved it. In a sticky one
  // that user can create a temporary but can't rename it over someone else's file.
  for (const fs::perms carpetaPermisos : {fs::perms::all, fs::perms::all | fs::perms::sticky_bit}) {
    const bool pegajosa = (carpetaPermisos & fs::perms::sticky_bit) != fs::perms::none;
    SCOPED_TRACE(pegajosa ? "sticky folder" : "plain folder");
    const fs::path sub = carpeta / (pegajosa ? "pegajosa" : "comun");
    fs::create_directory(sub);
    fs::permissions(carpeta.Ruta(), fs::perms::all);
    fs::permissions(sub, carpetaPermisos);
    const std::string ruta = sub / "juego.txt";
    ASSERT_TRUE(ReemplazarArchivo(ruta, "viejo contenido largo\r\n"));
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const int estado = ComoUsuarioSinPrivilegios([&] {
      std::string error;
      const bool escrito = ReemplazarArchivo(ruta, "nuevo\r\n", &error);
      // Printed by hand because this runs in the child, whose memory, error included, is gone when
      // it ends.
      if (!escrito) std::fprintf(stderr, "%s\n", error.c_str());
      return escrito;
    });
    if (estado == 77) GTEST_SKIP() << "unable to become another user";
    EXPECT_EQ(estado, 0) << "saved without a refusal";
    struct stat st {};
    ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
    // The file was made by root, user 0. Had it been replaced by a new one, it would belong to
    // user 65534.
    EXPECT_EQ(st.st_uid, 0u) << "still its owner's";
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(LeerArchivo(ruta), std::optional<std::string>("nuevo\r\n"));
    EXPECT_EQ(Nombres(sub), std::vector<std::string>{"juego.txt"});
  }
}

}  // namespace
