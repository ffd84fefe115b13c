// Entry point: the only unit that differs between the full-screen and the windowed program.
#include <allegro.h>

#include <cstdint>

#include "app/command_line.h"
#include "app/launch_options.h"
#include "app/startup.h"

extern const std::uint8_t FULL_SCREEN = BRELLOX_FULL_SCREEN;

int main(int argc, char* argv[])
{
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    const int status = AnswerCommandLine(commandLine, ProgramName(argc > 0 ? argv[0] : nullptr));
    if (status >= 0) {
        return status;
    }
    launchOptions = commandLine.options;
    return RunProgram();
}
END_OF_MAIN()
