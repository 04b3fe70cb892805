/*
 * Binding a socket address decides which process is first: the kernel lets one process have it,
 * and "address in use" tells the next one that it came second. That one can then connect to the
 * same address and send a short fixed request, which the holder collects by polling. Both sides
 * build the address with the same helper and check the user id of the peer before they go on. The
 * listening descriptor and its name are plain globals without a mutex, so calls in one process
 * belong on one thread.
 */
#include "platform/host/instance_lock.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// Zero or more means that the lock is held; -1 means that it is not.
int g_iListen = -1;
std::string g_sName;

constexpr char kRaise[] = "raise\n";
// Leaves out the terminating zero, which is not sent.
constexpr size_t kRaiseLen = sizeof(kRaise) - 1;
// A client of our own user that sends nothing is given up after this.
constexpr int kRequestTimeoutMs = 200;

// "\0<name>.<uid>": per user, and gone with the process that bound it.
bool MakeAddress(const std::string& name, sockaddr_un& addr, socklen_t& len) {
    const std::string id = name + "." + std::to_string(static_cast<unsigned long>(getuid()));
    if (name.empty() || id.size() + 1 > sizeof(addr.sun_path))
        return false;
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, id.data(), id.size());
    // An abstract name is as long as this length says, so trailing zeros would be part of it. The
    // name "abc" for user 1000 gives "abc.1000": 8 bytes plus the leading zero after the family
    // field.
    len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
    return true;
}

// Anyone may connect to an abstract socket: only our own user counts.
bool PeerIsOurUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof(cred);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Collects bytes until the request is complete, because a stream may deliver it in pieces.
// Silence, an early close and wrong text all give false.
bool ReadRequest(int fd) {
    char buf[16];
    size_t got = 0;
    // One deadline for the whole request, so a client that sends byte by byte can't extend it.
    const int64_t deadline = NowMs() + kRequestTimeoutMs;
    while (got < kRaiseLen) {
        const int64_t left = deadline - NowMs();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        const ssize_t n = recv(fd, buf + got, sizeof(buf) - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return std::memcmp(buf, kRaise, kRaiseLen) == 0;
}

} // namespace

InstanceLock AcquireInstanceLock(const std::string& name) {
    // Asking again for the held name succeeds without a new socket; a second name is refused.
    if (g_iListen >= 0)
        return name == g_sName ? InstanceLock::Acquired : InstanceLock::Failed;
    sockaddr_un addr;
    socklen_t len = 0;
    if (!MakeAddress(name, addr, len))
        return InstanceLock::Failed;
    // Close-on-exec: a browser started from here must not keep the lock.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return InstanceLock::Failed;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        close(fd);
        return err == EADDRINUSE ? InstanceLock::AlreadyRunning : InstanceLock::Failed;
    }
    if (listen(fd, 8) != 0) {
        close(fd);
        return InstanceLock::Failed;
    }
    g_iListen = fd;
    g_sName = name;
    return InstanceLock::Acquired;
}

RaiseResult RaiseRunningInstance(const std::string& name) {
    sockaddr_un addr;
    socklen_t len = 0;
    if (!MakeAddress(name, addr, len))
        return RaiseResult::NoAnswer;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return RaiseResult::NoAnswer;
    // Limits the wait to one second, for a connect to a full queue as well as for the send.
    timeval tv{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    int r;
    do
        r = connect(fd, reinterpret_cast<const sockaddr*>(&addr), len);
    while (r != 0 && errno == EINTR);
    RaiseResult result = RaiseResult::NoAnswer;
    if (r == 0) {
        // Anyone may bind an abstract name: a socket of another user under
        // ours is not our first instance.
        if (!PeerIsOurUser(fd))
            result = RaiseResult::OtherUser;
        else if (send(fd, kRaise, kRaiseLen, MSG_NOSIGNAL) == static_cast<ssize_t>(kRaiseLen))
            result = RaiseResult::Raised;
    }
    close(fd);
    return result;
}

void ReleaseInstanceLock() {
    if (g_iListen >= 0)
        close(g_iListen);
    g_iListen = -1;
    g_sName.clear();
}

bool HoldsInstanceLock() { return g_iListen >= 0; }

int PollInstanceRequests() {
    if (g_iListen < 0)
        return 0;
    int count = 0;
    for (;;) {
        // The listening socket is non-blocking, so this fails at once when the queue is empty and
        // ends the loop.
        const int client = accept4(g_iListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            break; // none waiting
        }
        if (PeerIsOurUser(client) && ReadRequest(client))
            ++count;
        close(client);
    }
    return count;
}

} // namespace plat
