#pragma once

#include <string>

// One running instance per user: a listening Unix socket in the abstract
// namespace, named after the lock name and the user id. It disappears with
// the process, so a crash never leaves a stale lock. A second instance
// connects and asks the first to raise its window; the first checks that
// the request comes from the same user. Requests are taken on the main
// thread while the host pumps its messages.
namespace plat {

enum class InstanceLock {
    Acquired,       // this is the first instance
    AlreadyRunning, // another instance of this user holds the lock
    Failed,         // the lock could not be made
};

InstanceLock AcquireInstanceLock(const std::string& name);
enum class RaiseResult {
    Raised,    // our first instance took the request
    NoAnswer,  // nobody answered under the name
    OtherUser, // another user's socket holds our name: no instance of ours
};

// From the second instance: asks the holder of the lock to raise its window.
RaiseResult RaiseRunningInstance(const std::string& name);
void ReleaseInstanceLock();
bool HoldsInstanceLock();

// Takes waiting raise requests without blocking; returns how many valid
// ones came. The host calls it on every pass.
int PollInstanceRequests();

} // namespace plat
