// Runs work that must never block (opening a FIFO would) on a thread of its own and
// waits for it until a deadline. Past the deadline the FIFOs named are opened for
// writing, which lets a reader blocked on one go on, so a fault fails the test instead
// of hanging it. The wait ends as soon as the work does; nothing sleeps.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

template <typename Work>
bool finishes_in_time(Work work, const std::vector<std::string>& fifos,
                      std::chrono::seconds deadline = std::chrono::seconds(10))
{
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool in_time = done.wait_for(deadline) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        for (const std::string& fifo : fifos) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
    }
    runner.join();
    done.get(); // what the work threw (a failed expectation's halt) reaches the test
    return in_time;
}
