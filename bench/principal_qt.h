// The main of a benchmark of windows: offscreen Qt unless a platform is
// asked for, then every benchmark given on the command line.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

inline int CorrerBenchmarksQt(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
