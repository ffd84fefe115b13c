// The one set of launch options of the run.
#include "app/launch_options.h"

LaunchOptions launchOptions;
