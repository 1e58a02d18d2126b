// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/parameters.h"

namespace zefira {

// The simulator window's variables that carry a run from one event to the
// next, and the parameters the run took when it started. All 0 before the
// first run; nothing resets them between runs.
struct RunState {
    Parameters parameters;
    double Tiempo = 0;
    double TiempoAnterior = 0;
    double XCarro1 = 0;
    double XCarro2 = 0;
    double VelocidadCarro1 = 0;
    double VelocidadCarro2 = 0;
    double PosicionInicial1 = 0;
    double PosicionInicial2 = 0;
    double PosicionFinal1 = 0;
    double PosicionFinal2 = 0;
    double PosicionRetorno1 = 0;
    double PosicionRetorno2 = 0;
    double Maximo1 = 0;
    double Minimo1 = 0;
    double Maximo2 = 0;
    double Minimo2 = 0;
    double Maximo = 0;
    double Minimo = 0;
};

} // namespace zefira
