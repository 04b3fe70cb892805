/*
 * Checks the lock that keeps a user to one running instance, and the request by which a second
 * start brings the first window forward. The second start runs in a forked child that reports
 * through its exit code while the parent keeps the lock and the fake host. Requests travel over a
 * Unix socket and take effect when the first instance pumps its messages or polls. Two tests build
 * the socket address by hand, so their name format must match the lock's: name, dot, user id.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "host_fixture.h"
#include "platform/host/instance_lock.h"

namespace {

class HostInstance : public host_test::cHostFixture {
protected:
    void SetUp() override {
        cHostFixture::SetUp();
        ASSERT_NE(CreateMain(), 0);
        // Process id and test name keep parallel runs and neighbouring tests from meeting on the
        // same lock.
        m_sName = std::string("FairhavenTest.") + std::to_string(getpid()) + "." +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // The lock belongs to the process, not to the fixture, so it is released here even when an
    // ASSERT ended the test early.
    void TearDown() override { plat::ReleaseInstanceLock(); }

    // What a second start of the program does, in a process of its own.
    int RunSecondInstance() {
        const pid_t pid = fork();
        if (pid == 0) {
            plat::ReleaseInstanceLock(); // only the copy this process inherited
            // Exit codes: 0 the first instance was raised, 1 the lock was free, 2 it was held but
            // the raise failed, 3 the lock call failed.
            int code = 3;
            switch (plat::AcquireInstanceLock(m_sName)) {
            case plat::InstanceLock::AlreadyRunning:
                code = plat::RaiseRunningInstance(m_sName) == plat::RaiseResult::Raised ? 0 : 2;
                break;
            case plat::InstanceLock::Acquired:
                code = 1;
                break;
            case plat::InstanceLock::Failed:
                break;
            }
            // _exit skips the exit handlers and buffered output that the child copied from the
            // test runner.
            _exit(code);
        }
        int status = 0;
        // -1 stands apart from the child's codes: no fork, no wait, or an end by signal.
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    std::string m_sName;
};

TEST_F(HostInstance, SecondInstanceRaisesTheFirstAndEndsWithZero) {
    ASSERT_EQ(plat::AcquireInstanceLock(m_sName), plat::InstanceLock::Acquired);
    plat::ShowWindow(m_hWnd, plat::SW_SHOWNORMAL);
    plat::ShowWindow(m_hWnd, plat::SW_MINIMIZE);
    Drain();
    // Counted after the show calls, so a raise they cause themselves is left out.
    const int raisesBefore = m_Host.RaiseCount();

    // The parent sits in waitpid until the child ends, so Raised can mean only that the request
    // was delivered, not that the window has come up.
    EXPECT_EQ(RunSecondInstance(), 0);
    // The request waits until the first instance pumps its messages.
    EXPECT_EQ(m_Host.RaiseCount(), raisesBefore);
    plat::MSG msg;
    // Even a peek that removes nothing handles waiting requests.
    plat::PeekMessage(msg, plat::PM_NOREMOVE);
    EXPECT_EQ(m_Host.RaiseCount(), raisesBefore + 1);
    EXPECT_FALSE(plat::IsIconic(m_hWnd)); // restored before raising

    // Without the lock the name is free for the next start.
    plat::ReleaseInstanceLock();
    EXPECT_EQ(RunSecondInstance(), 1);
}

TEST_F(HostInstance, OnlyAWellFormedRequestRaises) {
    ASSERT_EQ(plat::AcquireInstanceLock(m_sName), plat::InstanceLock::Acquired);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string id = m_sName + "." + std::to_string(getuid());
    // The first byte stays zero, which puts the name in Linux's abstract namespace: no file is
    // made.
    std::memcpy(addr.sun_path + 1, id.data(), id.size());
    // Abstract names are not null-terminated; the length decides where they end, and counting the
    // padding would address another socket.
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Connect and send finish without an accept because the kernel queues both, so one thread can
    // play both sides.
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&addr), len), 0);
    ASSERT_EQ(send(fd, "hello\n", 6, 0), 6);
    close(fd);
    EXPECT_EQ(plat::PollInstanceRequests(), 0);
    EXPECT_EQ(m_Host.RaiseCount(), 0);
}

TEST_F(HostInstance, NamesThatCannotBeALock) {
    EXPECT_EQ(plat::AcquireInstanceLock(""), plat::InstanceLock::Failed);
    // 200 characters do not fit sun_path, which holds 108 bytes on Linux.
    EXPECT_EQ(plat::AcquireInstanceLock(std::string(200, 'x')), plat::InstanceLock::Failed);
    EXPECT_EQ(plat::RaiseRunningInstance(m_sName), plat::RaiseResult::NoAnswer); // nobody holds it
    ASSERT_EQ(plat::AcquireInstanceLock(m_sName), plat::InstanceLock::Acquired);
    EXPECT_EQ(plat::AcquireInstanceLock(m_sName), plat::InstanceLock::Acquired); // already ours
    // One process holds one name at a time; asking for the same name again succeeds.
    EXPECT_EQ(plat::AcquireInstanceLock(m_sName + "2"), plat::InstanceLock::Failed);
}

TEST_F(HostInstance, AnotherUsersSocketUnderOurNameIsNoInstanceOfOurs) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Another user binds the name this user's instance would take.
        close(ready[0]);
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The suffix is the parent's user id, 0 for root, not the child's own 65534.
        const std::string id = m_sName + ".0";
        std::memcpy(addr.sun_path + 1, id.data(), id.size());
        const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || listen(fd, 8) != 0)
            _exit(1);
        // Written after listen, so the parent cannot try the name too early.
        if (write(ready[1], "k", 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    // With the parent's write end closed, a child that fails makes the read return 0 instead of
    // blocking.
    close(ready[1]);
    char c = 0;
    const bool bound = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    if (bound) {
        EXPECT_EQ(plat::AcquireInstanceLock(m_sName), plat::InstanceLock::AlreadyRunning);
        EXPECT_EQ(plat::RaiseRunningInstance(m_sName), plat::RaiseResult::OtherUser);
        EXPECT_EQ(m_Host.RaiseCount(), 0);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Asserted last, so the child is killed and reaped on failure too.
    ASSERT_TRUE(bound) << "the other user's socket could not be made";
}

} // namespace
