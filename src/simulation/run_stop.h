#pragma once

namespace zefira {

class Panel;

// Ends a run: timer off, the nine scroll bars and "Iniciar Movimiento" on,
// "Detener Movimiento" off. The scene, the clock and the run state stay.
void stopRun(Panel& panel);

} // namespace zefira
