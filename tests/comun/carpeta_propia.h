// A temporary folder of the test's own, made by mkdtemp and removed with all
// it holds, whatever permissions the test left on it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// Ties a folder on disk to the life of one object, which is why it cannot be copied: two owners
// would both delete the same folder. If the folder cannot be made the path stays empty, and the
// destructor then touches nothing.
class CarpetaPropia {
 public:
  explicit CarpetaPropia(const char* prefijo = "vto-prueba") {
    std::string plantilla = (std::filesystem::temp_directory_path() / (std::string(prefijo) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the six X's in place, so it needs the string's own
    // writable buffer.
    if (::mkdtemp(plantilla.data())) ruta_ = plantilla;
  }
  CarpetaPropia(const CarpetaPropia&) = delete;
  CarpetaPropia& operator=(const CarpetaPropia&) = delete;
  ~CarpetaPropia() {
    if (ruta_.empty()) return;
    std::error_code ec;
    // A subfolder gets its permissions back before increment tries to open it.
    for (auto it = std::filesystem::recursive_directory_iterator(ruta_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(ruta_, ec);
  }
  const std::filesystem::path& ruta() const { return ruta_; }
  std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  std::filesystem::path ruta_;
};
