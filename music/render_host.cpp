#include "render_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "file_descriptor.h"
#include "mod_status.h"

namespace {

enum class HostOrder : std::uint8_t { Play = 1, Stop = 2 };

struct HostMessage {
    HostOrder order = HostOrder::Stop;
    RenderRequest request{};
};

struct HostState {
    pid_t pid = -1;
    int socket = -1; // the program's end
};

HostState Host{};

// The host's socket, once it has moved it there.
constexpr int HostSocketFd = 3;
// A stop is answered as soon as the renderer is reaped, in a few milliseconds; a host
// that has not answered by then has gone wrong (stopped, hung) and is ended.
constexpr int StopAnswerMs = 300;
// How long the end waits for a killed host to be reaped: a process that SIGKILL does
// not end at once (stuck in the kernel) is left for init to reap after the program.
constexpr int ReapWaitMs = 200;

void close_fd(int& fd)
{
    if (fd >= 0) close(fd);
    fd = -1;
}

// What a process forked from the program must do first: die with its parent, leave
// the terminal's session, take back every signal's default and block none.
void detach(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    setsid();
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Standard input, output and error onto /dev/null, and every descriptor from
// first_closed on closed: what the process keeps must lie below it.
void null_standard_files(int first_closed)
{
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        if (null >= 0 && null != fd) dup2(null, fd);
    if (null > 2) close(null);
    close_range(static_cast<unsigned>(first_closed), ~0U, 0);
}

// The renderer's stream lands on descriptor 3 and the module on 4, over the host's
// socket; both came in above 3, where the host's socket was.
[[noreturn]] void render(int stream, int module_fd, const RenderRequest& request, pid_t host)
{
    detach(host);
    if (dup2(stream, 3) < 0 || (module_fd != 4 && dup2(module_fd, 4) < 0)) _exit(0);
    null_standard_files(5);
    const auto size = static_cast<std::size_t>(request.module_bytes);
    void* mapped = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, 4, 0) : MAP_FAILED;
    if (mapped == MAP_FAILED) {
        const std::uint8_t status = ModNotAModule;
        (void)send(3, &status, 1, MSG_NOSIGNAL);
        _exit(0);
    }
    run_module_renderer(3, {static_cast<const std::uint8_t*>(mapped), size}, request);
}

void end_renderer(pid_t& renderer)
{
    if (renderer <= 0) return;
    kill(renderer, SIGKILL);
    while (waitpid(renderer, nullptr, 0) < 0 && errno == EINTR) {}
    renderer = -1;
}

enum class Received { Order, Malformed, End };

// One order with the descriptors it came with.
Received receive_order(HostMessage& message, int (&fds)[2], int& fd_count)
{
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))];
    iovec data{&message, sizeof message};
    msghdr header{};
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got = 0;
    do got = recvmsg(HostSocketFd, &header, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    if (got <= 0) return Received::End;
    for (cmsghdr* part = CMSG_FIRSTHDR(&header); part != nullptr; part = CMSG_NXTHDR(&header, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) continue;
        const auto count = static_cast<int>((part->cmsg_len - CMSG_LEN(0)) / sizeof(int));
        for (int i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(part) + i * sizeof(int), sizeof fd);
            if (fd_count < 2)
                fds[fd_count++] = fd;
            else
                close(fd);
        }
    }
    return got == static_cast<ssize_t>(sizeof message) ? Received::Order : Received::Malformed;
}

[[noreturn]] void serve()
{
    pid_t renderer = -1;
    for (;;) {
        HostMessage message{};
        int fds[2] = {-1, -1};
        int fd_count = 0;
        const Received received = receive_order(message, fds, fd_count);
        end_renderer(renderer);
        if (received == Received::End) _exit(0); // the program has gone
        if (received == Received::Order && message.order == HostOrder::Play && fd_count == 2) {
            const pid_t host = getpid();
            renderer = fork();
            if (renderer == 0) render(fds[0], fds[1], message.request, host);
            if (renderer < 0) {
                const std::uint8_t status = ModNoMemory;
                (void)send(fds[0], &status, 1, MSG_NOSIGNAL);
            }
        } else if (received == Received::Order && message.order == HostOrder::Stop) {
            const std::uint8_t done = 1;
            (void)send(HostSocketFd, &done, 1, MSG_NOSIGNAL);
        }
        for (int i = 0; i < fd_count; ++i) close(fds[i]);
    }
}

// The module's bytes in an anonymous file the renderer maps; -1 when there is no room.
int module_file_descriptor(std::span<const std::uint8_t> module)
{
    FileDescriptor file(memfd_create("zol-module", MFD_CLOEXEC));
    const std::string_view bytes(reinterpret_cast<const char*>(module.data()), module.size());
    if (!file.is_open() || !write_all(file.fd, bytes)) return -1;
    return file.release();
}

bool send_order(const HostMessage& message, std::initializer_list<int> fds)
{
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))]{};
    iovec data{const_cast<HostMessage*>(&message), sizeof message};
    msghdr header{};
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    if (fds.size() > 0) {
        header.msg_control = control;
        header.msg_controllen = CMSG_SPACE(fds.size() * sizeof(int));
        cmsghdr* part = CMSG_FIRSTHDR(&header);
        part->cmsg_level = SOL_SOCKET;
        part->cmsg_type = SCM_RIGHTS;
        part->cmsg_len = CMSG_LEN(fds.size() * sizeof(int));
        std::memcpy(CMSG_DATA(part), fds.begin(), fds.size() * sizeof(int));
    }
    // Never blocking: a host that has let its orders pile up has gone wrong.
    ssize_t sent = 0;
    do sent = sendmsg(Host.socket, &header, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(sizeof message);
}

// Waits up to timeout_ms for the child to end, and reaps it if it has.
void reap_within(pid_t child, int timeout_ms)
{
    FileDescriptor watch(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
    if (watch.is_open()) {
        pollfd ended{watch.fd, POLLIN, 0};
        while (poll(&ended, 1, timeout_ms) < 0 && errno == EINTR) {}
    }
    while (waitpid(child, nullptr, WNOHANG) < 0 && errno == EINTR) {}
}

// A host that has gone (killed from outside) is reaped and a new one started. That one
// is forked while SDL's threads run; it is safe all the same, since the host itself
// only makes system calls, and glibc sets malloc's locks right in every forked child.
bool send_order_to_live_host(const HostMessage& message, std::initializer_list<int> fds)
{
    if (!start_render_host()) return false;
    if (send_order(message, fds)) return true;
    shut_down_render_host();
    return start_render_host() && send_order(message, fds);
}

} // namespace

bool start_render_host()
{
    if (Host.pid > 0) return true;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        detach(parent);
        // Moved to its fixed place before the others are closed (dup2 drops CLOEXEC).
        if (ends[1] != HostSocketFd && dup2(ends[1], HostSocketFd) < 0) _exit(0);
        null_standard_files(HostSocketFd + 1);
        serve();
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return false;
    }
    Host = HostState{pid, ends[0]};
    return true;
}

int start_renderer(const RenderRequest& request, std::span<const std::uint8_t> module)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
    int module_fd = module_file_descriptor(module);
    HostMessage message{HostOrder::Play, request};
    message.request.module_bytes = module.size();
    const bool sent = module_fd >= 0 && send_order_to_live_host(message, {ends[1], module_fd});
    close_fd(module_fd);
    close_fd(ends[1]);
    if (!sent) close_fd(ends[0]);
    return ends[0];
}

void stop_renderer()
{
    if (Host.pid <= 0) return;
    if (send_order(HostMessage{HostOrder::Stop, {}}, {})) {
        pollfd answer{Host.socket, POLLIN, 0};
        while (poll(&answer, 1, StopAnswerMs) < 0 && errno == EINTR) {}
        std::uint8_t done = 0;
        if (recv(Host.socket, &done, 1, MSG_DONTWAIT) == 1) return;
    }
    shut_down_render_host(); // the next play starts another
}

void shut_down_render_host()
{
    if (Host.pid <= 0) return;
    close_fd(Host.socket);
    // Killed, not asked: a stopped or hung host would never take the end of its
    // socket. Its renderer dies with it (PR_SET_PDEATHSIG).
    kill(Host.pid, SIGKILL);
    reap_within(Host.pid, ReapWaitMs);
    Host = HostState{};
}
