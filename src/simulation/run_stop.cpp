#include "simulation/run_stop.h"

#include "simulation/panel.h"

namespace zefira {

void stopRun(Panel& panel)
{
    panel.setTimerEnabled(false);
    for (int n = 1; n <= 9; ++n)
        panel.setScrollBarEnabled(n, true);
    panel.setStartEnabled(true);
    panel.setStopEnabled(false);
}

} // namespace zefira
