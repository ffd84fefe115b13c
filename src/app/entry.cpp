// Entry point: the only unit that differs between the full-screen and the windowed program.
#include <allegro.h>

#include <cstdint>

#include "app/launch.h"

extern const std::uint8_t FULL_SCREEN = BRELLOX_FULL_SCREEN;

int main(int argc, char* argv[])
{
    return RunFromCommandLine(argc, argv);
}
END_OF_MAIN()
