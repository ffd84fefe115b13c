// The tools' headless start.
#include "level_runner.h"

#include "platform/run/headless.h"

void StartHeadlessPlay()
{
    StartHeadless();
}
