// A limit on the size of files this process writes, for as long as it lives:
// writes beyond it fail with EFBIG for every user, root included, where a
// read-only folder stops no one running as root.
#pragma once

#include <sys/resource.h>

#include <csignal>

class LimiteDeTamano {
 public:
  explicit LimiteDeTamano(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &anterior_);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails instead of killing the process
    rlimit nuevo = anterior_;
    nuevo.rlim_cur = bytes;
    puesto_ = ::setrlimit(RLIMIT_FSIZE, &nuevo) == 0;
  }
  LimiteDeTamano(const LimiteDeTamano&) = delete;
  LimiteDeTamano& operator=(const LimiteDeTamano&) = delete;
  ~LimiteDeTamano() {
    ::setrlimit(RLIMIT_FSIZE, &anterior_);
    std::signal(SIGXFSZ, senal_);
  }
  bool puesto() const { return puesto_; }

 private:
  rlimit anterior_{};
  void (*senal_)(int) = nullptr;
  bool puesto_ = false;
};
