#pragma once
// File modes bind every user but root: a test of what a user may not read or write, run as root,
// runs itself again as the unprivileged user "nobody" in a child process of its binary.

// True when this process is not root; otherwise the current test runs again as "nobody" in a child
// process, and the caller stops.
bool AsAnUnprivilegedUser();
