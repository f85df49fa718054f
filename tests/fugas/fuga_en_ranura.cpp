// A window whose button's slot loses 4000 bytes when asked to: the leak
// check of the sanitizer build must see it, though every frame above the
// slot is Qt's. Without --perder the slot loses nothing, and the same check
// must find nothing of Qt's own left at exit.
#include <QApplication>
#include <QPushButton>
#include <cstring>

namespace {

bool perder = false;

// Not inlined, so that the report names it.
[[gnu::noinline]] void RanuraQuePierde() {
  if (!perder) return;
  char* perdido = new char[4000];
  std::memset(perdido, 0x5a, 4000);
  // The only pointer to the block goes out of scope here.
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  perder = argc > 1 && std::strcmp(argv[1], "--perder") == 0;
  QPushButton boton(QStringLiteral("Iniciar"));
  QObject::connect(&boton, &QPushButton::clicked, &RanuraQuePierde);
  boton.show();
  boton.click();
  QApplication::processEvents();
  return 0;
}
