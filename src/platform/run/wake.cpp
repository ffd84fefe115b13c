// The wake-up of the waiting loops: a count of wake calls under a mutex, and a condition to wait on.
#include "platform/run/wake.h"

#include <allegro.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace {

std::mutex wakeMutex;
std::condition_variable wakeCondition;
std::uint32_t wakeCount = 0;
// The count the last wait returned at: a wake that came while nobody waited is not lost.
std::uint32_t wakeSeen = 0;

}  // namespace

void WakeWaiters()
{
    {
        std::lock_guard<std::mutex> lock(wakeMutex);
        ++wakeCount;
    }
    wakeCondition.notify_all();
}

void WaitForWake(unsigned int milliseconds)
{
    if (timer_driver == nullptr) {
        return;
    }
    std::unique_lock<std::mutex> lock(wakeMutex);
    wakeCondition.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return wakeCount != wakeSeen; });
    wakeSeen = wakeCount;
}
