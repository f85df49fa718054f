// A folder of its own for each test or benchmark: made by mkdtemp under the
// system's temporary folder, so two runs at once never share it, and removed
// with everything in it when the owner goes, even after a test took its
// permissions away.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

// A new, empty folder whose name no other run can have at the same time.
inline std::filesystem::path NuevaCarpetaUnica(const std::string& prefijo) {
  std::string plantilla = (std::filesystem::temp_directory_path() / (prefijo + "-XXXXXX")).string();
  if (::mkdtemp(plantilla.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + plantilla);
  return plantilla;
}

class CarpetaDePrueba {
 public:
  explicit CarpetaDePrueba(const std::string& prefijo = "vto") : ruta_(NuevaCarpetaUnica(prefijo)) {}
  ~CarpetaDePrueba() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto i = fs::recursive_directory_iterator(ruta_, error); !error && i != fs::recursive_directory_iterator();
         i.increment(error))
      if (i->is_directory(error) && !i->is_symlink(error))
        fs::permissions(i->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(ruta_, error);
  }
  CarpetaDePrueba(const CarpetaDePrueba&) = delete;
  CarpetaDePrueba& operator=(const CarpetaDePrueba&) = delete;

  const std::filesystem::path& Ruta() const { return ruta_; }
  // The path of a file inside the folder, as the disk layer takes it.
  std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  std::filesystem::path ruta_;
};
