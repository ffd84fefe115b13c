// Closing from outside the menus: the signals set the request, every waiting loop unwinds on
// it, and GameMain then shuts down as after the menu's quit entry.
#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/datafiles.h"
#include "play/level_play.h"
#include "platform/run/crash_signals.h"
#include "platform/service/fade.h"
#include "platform/run/log.h"
#include "app/main_loop.h"
#include "platform/run/quit_request.h"
#include "platform/service/run_service.h"
#include "frontend/screen_wait.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

// These tests leave the run the way a close request does, with datafiles the process exit frees;
// the leak report would only list those.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

const std::filesystem::path BUILD_DIR = std::filesystem::current_path();

class QuitRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        ResetQuitRequest();
    }
    void TearDown() override
    {
        ResetQuitRequest();
        ClearInput();
    }
};

const int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                            SIGALRM, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPWR};
const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

bool Listed(const int* begin, const int* end, int signalNumber)
{
    return std::find(begin, end, signalNumber) != end;
}

TEST_F(QuitRequestTest, EachQuitSignalOnlyRecordsTheRequest)
{
    InstallQuitHandlers();
    for (int signalNumber : QUIT_SIGNALS) {
        SCOPED_TRACE(sigabbrev_np(signalNumber));
        ASSERT_FALSE(QuitRequested());
        std::raise(signalNumber);
        EXPECT_TRUE(QuitRequested());
        EXPECT_EQ(PendingQuitReason(), QuitReason::SIGNAL);
        EXPECT_EQ(PendingQuitSignal(), signalNumber);
        ResetQuitRequest();
    }
}

// Every signal is one of four kinds: a quit request, a crash, the ignored SIGPIPE, or one left to
// its default action.
TEST_F(QuitRequestTest, EverySignalHasItsOwnKindOfHandling)
{
    InstallQuitHandlers();
    InstallCrashHandlers();
    struct sigaction quitAction {};
    struct sigaction crashAction {};
    sigaction(SIGTERM, nullptr, &quitAction);
    sigaction(SIGSEGV, nullptr, &crashAction);
    ASSERT_NE(quitAction.sa_handler, crashAction.sa_handler);
    for (int signalNumber = 1; signalNumber <= SIGRTMAX; ++signalNumber) {
        struct sigaction now {};
        // SIGKILL and SIGSTOP, and the C library's own real-time signals, are not ours to look at.
        if (signalNumber == SIGKILL || signalNumber == SIGSTOP || sigaction(signalNumber, nullptr, &now) != 0) {
            continue;
        }
        SCOPED_TRACE(signalNumber);
        if (Listed(std::begin(QUIT_SIGNALS), std::end(QUIT_SIGNALS), signalNumber)) {
            EXPECT_EQ(now.sa_handler, quitAction.sa_handler);
        } else if (Listed(std::begin(CRASH_SIGNALS), std::end(CRASH_SIGNALS), signalNumber)) {
            EXPECT_EQ(now.sa_handler, crashAction.sa_handler);
        } else if (signalNumber == SIGPIPE) {
            EXPECT_EQ(now.sa_handler, SIG_IGN);
        } else {
            EXPECT_EQ(now.sa_handler, SIG_DFL);
        }
    }
}

// A write to a pipe whose reader went away fails with EPIPE and the process goes on.
TEST_F(QuitRequestTest, ABrokenPipeFailsOnlyTheWrite)
{
    EXPECT_EXIT(
        {
            InstallQuitHandlers();
            int ends[2];
            if (pipe(ends) != 0) {
                std::exit(2);
            }
            close(ends[0]);
            const bool failed = write(ends[1], "x", 1) < 0 && errno == EPIPE;
            std::exit(failed && !QuitRequested() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A crash keeps the status and core dump of its signal, after one log line; the handlers change
// the process, so each case runs in a child of its own.
TEST_F(QuitRequestTest, CrashSignalsLogOneLineAndThenTakeTheirDefaultAction)
{
    ScratchDir dir;
    const std::string log = "crash-log.txt";
    for (int signalNumber : CRASH_SIGNALS) {
        SCOPED_TRACE(signalNumber);
        std::filesystem::remove(log);
        EXPECT_EXIT(
            {
                // No core file from the test itself.
                rlimit noCore{};
                setrlimit(RLIMIT_CORE, &noCore);
                SetLogPlace(log, "");
                InstallCrashHandlers();
                std::raise(signalNumber);
                std::exit(0);
            },
            ::testing::KilledBySignal(signalNumber), "");
        const std::string text = dir.Read(log);
        EXPECT_EQ(text, "*** ERROR : The game crashed with signal " + std::to_string(signalNumber) + " (" +
                            std::string(sigabbrev_np(signalNumber)).insert(0, "SIG") + ") ***\n");
    }
    SetLogPlace(LOG_PATH, "");
}

TEST_F(QuitRequestTest, ASecondSignalLeavesTheFirstRequestInCharge)
{
    // During the shutdown, and in the moments before it begins, a second signal changes nothing.
    for (bool shutdownBegun : {true, false}) {
        SCOPED_TRACE(shutdownBegun);
        EXPECT_EXIT(
            {
                InstallQuitHandlers();
                std::raise(SIGTERM);
                if (shutdownBegun) {
                    NoteQuitHandled();
                }
                std::raise(SIGINT);
                std::raise(SIGTERM);
                std::exit(PendingQuitSignal() == SIGTERM ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(QuitRequestTest, TheCloseButtonCanBeAnsweredWithKeepRunning)
{
    RequestCloseFromButton();
    EXPECT_EQ(PendingQuitReason(), QuitReason::CLOSE_BUTTON);
    ForgetCloseRequest();
    EXPECT_FALSE(QuitRequested());
    // A signal is never forgotten that way.
    RequestQuitFromSignal(SIGTERM);
    ForgetCloseRequest();
    EXPECT_TRUE(QuitRequested());
}

TEST_F(QuitRequestTest, EveryWaitingLoopUnwindsOnARequest)
{
    BITMAP* picture = create_bitmap(SCREEN_W, SCREEN_H);
    const std::pair<const char*, std::function<void()>> waits[] = {
        {"screen poll", [] { PollScreenInput(); }},
        {"key wait", [] { WaitForAnyKey({KEY_ENTER}); }},
        {"long rest", [] { RestServiced(60000); }},
        {"play's timed rest", [] { LIBRARY_EFFECTS.rest(60000); }},
        {"fade in", [picture] { FadeIn(picture, 1); }},
        {"fade out", [] { FadeOut(1); }},
    };
    for (const auto& wait : waits) {
        RequestCloseFromButton();
        EXPECT_THROW(wait.second(), QuitUnwind) << wait.first;
        ResetQuitRequest();
        EXPECT_NO_THROW(ServiceRun(PadContext::SCREEN)) << wait.first;
    }
    destroy_bitmap(picture);
}

TEST_F(QuitRequestTest, EveryKindOfRequestIsAQuitThatTheWaitsUnwindOn)
{
    const struct {
        const char* what;
        void (*request)();
        QuitReason reason;
    } requests[] = {
        {"close button", [] { RequestCloseFromButton(); }, QuitReason::CLOSE_BUTTON},
        {"signal", [] { RequestQuitFromSignal(SIGTERM); }, QuitReason::SIGNAL},
        {"lost display", [] { RequestQuitForLostDisplay(); }, QuitReason::LOST_DISPLAY},
    };
    for (const auto& request : requests) {
        ResetQuitRequest();
        request.request();
        EXPECT_TRUE(QuitRequested()) << request.what;
        EXPECT_EQ(PendingQuitReason(), request.reason) << request.what;
        EXPECT_THROW(RestServiced(60000), QuitUnwind) << request.what;
    }
    ResetQuitRequest();
}

TEST_F(QuitRequestTest, GameMainShutsDownAsAfterTheQuitEntry)
{
    ScratchDir dir;
    std::filesystem::remove_all("data");
    std::filesystem::copy(BUILD_DIR / "data", "data", std::filesystem::copy_options::recursive);
    RequestQuitFromSignal(SIGTERM);

    EXPECT_TRUE(GameMain());

    const std::string log = dir.Read("data/log.txt");
    const std::string expected = "\tInitGame() successful\n\tEntering main game loop\n\tClose requested by signal 15\n"
                                 "\tLeaving main game loop\n\tShutdownGame() successful\nLeaving GameMain()\n";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_EQ(playerData, nullptr);
    EXPECT_EQ(musicData, nullptr);
}

}  // namespace
