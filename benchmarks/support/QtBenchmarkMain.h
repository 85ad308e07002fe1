#pragma once
// main() of a benchmark program that needs a Qt application object.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

inline int runQtBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
