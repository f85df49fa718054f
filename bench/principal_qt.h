// The main of a benchmark of windows: offscreen Qt unless a platform is
// asked for, then every benchmark given on the command line. Benchmarks of
// pictures alone run under a QGuiApplication.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

template <class Aplicacion = QApplication>
int CorrerBenchmarksQt(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  Aplicacion app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
